// Spray decals drawn inside the host's world rendering, after the routine whose call is
// redirected here.
#pragma once

namespace mod_spray {

// The host passes two register arguments (ecx, edx) to the redirected routine; they are handed
// on unchanged.
void __fastcall Hook_RenderSprays(void* ecx, void* edx);

// The redirection of the render call; a refused site is reported by the module.
void InstallHooks();
void RemoveHooks();

}  // namespace mod_spray
