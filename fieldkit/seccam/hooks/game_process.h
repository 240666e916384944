// The per-frame update of every camera, run from the host's game process.
#pragma once

namespace mod_seccam {

void __cdecl Hook_GameProcess();

}  // namespace mod_seccam
