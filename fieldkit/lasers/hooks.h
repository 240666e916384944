// Beams drawn in the host's effects rendering, after the bullet traces.
#pragma once

namespace mod_wrp {

void __cdecl Hook_RenderWrpLasers();

// The redirection of the bullet-trace render call; a refused site is reported by the module.
void InstallHooks();
void RemoveHooks();

}  // namespace mod_wrp
