// The security cameras' redirections: the game-process call (sweep and detection) and the
// script-text call (meter and CCTV view).
#pragma once

namespace mod_seccam {

void InstallHooks();
void RemoveHooks();

}  // namespace mod_seccam
