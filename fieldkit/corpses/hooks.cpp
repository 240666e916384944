#include "hooks.h"

#include "common/host/clock.h"
#include "common/host/memory.h"
#include "common/host/ped_body.h"
#include "common/host/sites.h"
#include "common/host/timestep.h"
#include "common/patch.h"
#include "body.h"
#include "passes.h"

namespace mod_rored {

namespace {

// The first fallback scans this much of the game process body.
constexpr std::uint32_t kGameProcessScanLength = 0x520;

using PostWorldFn = void(__cdecl*)();
using SkeletonUpdateFn = void(HOST_THISCALL*)(void* ped);

void __cdecl Hook_PostWorldProcess() {
    if (g_postWorldHook.prevTarget) reinterpret_cast<PostWorldFn>(g_postWorldHook.prevTarget)();
    if (!host::clock::IsStartingGame()) {
        if (host::clock::IsPaused() || !HasWork()) return;
    }
    StepRoredNative(core::FrameDtFromHostStep(host::timestep::TimeStep()), false);
}

void CallSkeletonUpdate(void* ped) {
    if (g_skeletonHook.prevTarget) reinterpret_cast<SkeletonUpdateFn>(g_skeletonHook.prevTarget)(ped);
}

void HOST_THISCALL Hook_PedPostUpdateRpHAnim(void* ped) {
    if (!ped) {
        CallSkeletonUpdate(nullptr);
        return;
    }
    if (g_trunks.totalCorpses > 0 && IsStoredTrunkCorpse(ped)) {
        host::pedbody::ClearStoredCorpseBit(ped);
        host::pedbody::SettleSkeleton(ped);
    }
    CallSkeletonUpdate(ped);
    if (!IsValidPed(ped)) return;
    CollapseHeadBonesIfHeadless(ped);
    if (g_ikActive && ped == g_carryPlayerPed) ApplyArmBend(ped);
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
        if (installed) g_skeletonHook.prevTarget = reinterpret_cast<void*>(s::kSkeletonUpdate);
        g_module.Installed(installed, s::kPedPreRenderRangeStart);
    }
}

void RemoveRedirections() {
    g_skeletonHook.Unchain(SkeletonHook());
    g_postWorldHook.Unchain(PostWorldHook());
}

}  // namespace mod_rored
