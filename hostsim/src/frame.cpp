/*
 * Steps a simulated frame by going through host call sites in a fixed order: game process,
 * skeletons, effects, audio and HUD, then script text. A caller can run one stage alone or the
 * whole frame.
 */
#include "hostsim/frame.h"

#include "common/host/clock.h"
#include "common/host/memory.h"
#include "common/host/sites.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/world.h"
#include "hostsim/world_state.h"

namespace hostsim {

void RunGameProcess() { RunSite<void (*)()>(host::sites::kGameProcessCall); }

void RunSkeletonUpdates() {
    for (void* ped : LivePeds()) {
        RunSite<void(HOST_THISCALL*)(void*)>(layout::kSkeletonCallInPedPreRender, ped);
    }
}

void RunEffects() {
    RunSite<void (*)()>(layout::kBulletTraceRenderCall);
    RunSite<void (*)()>(layout::kSprayRenderCall);
}

void RunIdleAudioAndHud() {
    RunSite<void (*)()>(host::sites::kAudioServiceCall);
    RunSite<void (*)()>(host::sites::kHudDrawCall);
}

void RunScriptText() { RunSite<void (*)(int)>(host::sites::kDrawScriptText, 0); }

// The clock moves before the stages run, and only while unpaused. The stages themselves run in a
// paused frame too.
void RunFrame(std::uint32_t gameMs) {
    if (!host::clock::IsPaused()) AdvanceGameTime(gameMs);
    RunGameProcess();
    RunSkeletonUpdates();
    RunEffects();
    RunIdleAudioAndHud();
    RunScriptText();
}

}  // namespace hostsim
