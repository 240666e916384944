// Drives host frames by running the host's call sites in the host's order.
#pragma once
#include <cstdint>

namespace hostsim {

// One host frame: game process, skeleton update of every live ped, effects rendering, the idle
// loop's audio service and HUD draw, then the script-text pass. Advances the game clock by
// `gameMs` first (not while paused).
void RunFrame(std::uint32_t gameMs = 33);

void RunGameProcess();
void RunSkeletonUpdates();
void RunEffects();
void RunIdleAudioAndHud();
void RunScriptText();

}  // namespace hostsim
