/*
 * Redirects two calls made by the host, one after the world has been processed and one that
 * updates a ped's skeleton, into functions here that call the previous target and add corpse
 * handling around it. The post-world hook advances the step; the skeleton hook works from what
 * that step left in shared globals, such as the trunk records and the carrier's saved axes. The
 * installed flag of each hook object keeps a repeated install from searching again.
 */
#include "corpses/hooks.h"

#include "common/host/sites.h"
#include "common/patch.h"
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

// The first fallback scans this much of the game process body.
constexpr std::uint32_t kGameProcessScanLength = 0x520;

using PostWorldFn = void(__cdecl*)();
using SkeletonUpdateFn = void(HOST_THISCALL*)(void* ped);

void __cdecl Hook_PostWorldProcess() {
    if (g_postWorldHook.prevTarget) reinterpret_cast<PostWorldFn>(g_postWorldHook.prevTarget)();
    ForgetFrameProbes();
    // A starting game goes straight to the step, even when paused or with nothing to do, because
    // the full reset happens there.
    if (!IsStartingGame()) {
        if (IsPaused() || !HasWork()) return;
    }
    StepRoredNative(core::FrameDtFromHostStep(HostTimeStep()), false);
}

void CallSkeletonUpdate(void* ped) {
    if (g_skeletonHook.prevTarget) reinterpret_cast<SkeletonUpdateFn>(g_skeletonHook.prevTarget)(ped);
}

void HOST_THISCALL Hook_PedPostUpdateRpHAnim(void* ped) {
    const CachedProbes probes(ProbeScope::kRender, !g_postWorldHook.installed);
    if (!ped) {
        CallSkeletonUpdate(nullptr);
        return;
    }
    if (g_trunks.totalCorpses > 0 && IsStoredTrunkCorpse(ped)) {
        PrepareStoredCorpseSkeleton(ped);
    }
    CallSkeletonUpdate(ped);
    // The head and arm changes build on the bones the update has just written, so they follow it;
    // the ped is checked again after the host's routine has run.
    if (!IsValidPed(ped)) return;
    CollapseHeadBonesIfHeadless(ped);
    if (g_ikActive && ped == g_carryPlayerPed) {
        ApplyArmBend(ped, {g_playerRight, g_playerUp, g_playerFwd}, g_targetPalmAboveS, g_smoothTheta);
    }
}

void* PostWorldHook() { return reinterpret_cast<void*>(&Hook_PostWorldProcess); }
void* SkeletonHook() { return reinterpret_cast<void*>(&Hook_PedPostUpdateRpHAnim); }

}  // namespace

void InstallRedirections() {
    namespace s = host::sites;
    if (!g_postWorldHook.installed) {
        const bool installed =
            g_postWorldHook.Chain(s::kGameProcessCall, PostWorldHook()) ||
            fk::TryHookCallInRange(s::kGameProcessBody, kGameProcessScanLength, s::kWorldProcess, PostWorldHook(),
                                   g_postWorldHook, fk::OnProtectFailure::SkipCandidate) ||
            fk::TryHookCallInRange(s::kWorldProcess, s::kWorldProcessScanLength, s::kPostWorldRoutine, PostWorldHook(),
                                   g_postWorldHook, fk::OnProtectFailure::SkipCandidate);
        g_module.Installed(installed, s::kGameProcessCall);
    }
    if (!g_skeletonHook.installed) {
        const auto length = static_cast<std::uint32_t>(s::kPedPreRenderRangeEnd - s::kPedPreRenderRangeStart);
        const bool installed = fk::TryHookCallInRange(s::kPedPreRenderRangeStart, length, s::kSkeletonUpdate,
                                                      SkeletonHook(), g_skeletonHook, fk::OnProtectFailure::EndSearch);
        // The range search looked for calls of this routine, so the hook calls it directly,
        // whatever the search stored as previous target.
        if (installed) g_skeletonHook.prevTarget = reinterpret_cast<void*>(s::kSkeletonUpdate);
        g_module.Installed(installed, s::kPedPreRenderRangeStart);
    }
}

void RemoveRedirections() {
    g_skeletonHook.Unchain(SkeletonHook());
    g_postWorldHook.Unchain(PostWorldHook());
}

}  // namespace mod_rored
