// Beams drawn in the host's effects rendering, after the bullet traces.
#pragma once

namespace mod_wrp {

void __cdecl Hook_RenderWrpLasers();

}  // namespace mod_wrp
