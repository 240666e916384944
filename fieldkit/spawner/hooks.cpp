// The spawner's redirections: the per-frame game-process call runs the monitor; every call of
// the host's cover search for kill-ped tasks gets a veto for mission peds.
#include "common/host/clock.h"
#include "common/host/pedlink.h"
#include "common/host/sites.h"
#include "common/probes.h"
#include "spawner/core/monitor.h"
#include "spawner/host_view.h"
#include "spawner/state.h"

namespace mod_spawner {

// Its installed flag also gates the cover-search hooks, and prevTarget holds what the call site
// reached before.
fk::CallSiteHook g_gameProcessHook;
fk::CallSiteHook g_coverSites[kMaxCoverSites];
int g_coverSiteCount = 0;

namespace {

using GameProcessFn = void(__cdecl*)();
using FindCoverFn = int(__cdecl*)(void* ped, const void* a, unsigned b);

// Null before installation and after removal; the hook then falls back to the fixed address of the
// search.
FindCoverFn g_origFindCover = nullptr;

}  // namespace

void __cdecl Hook_GameProcess() {
    // The earlier target runs first, so the monitor works on the state this frame's call leaves
    // behind. Without it, whatever the site called before would stop running.
    if (g_gameProcessHook.prevTarget) reinterpret_cast<GameProcessFn>(g_gameProcessHook.prevTarget)();
    core::SpawnerState state = State();
    // Tested before the pause, so a game load resets the record even while paused, and the monitor
    // skips that frame.
    if (host::clock::IsStartingGame()) {
        core::ResetOnGameLoad(state);
        return;
    }
    if (host::clock::IsPaused()) return;
    RunHostMonitor(state, Now());
}

// Mission peds never take cover: their kill-ped task finds none.
int __cdecl Hook_FindCoverForKillPed(void* ped, const void* a, unsigned b) {
    // The pointer is tested before IsMissionPed looks into it. Returning 0 reports that no cover
    // was found.
    if (fk::IsPlausiblePtr(ped) && host::pedlink::IsMissionPed(ped)) return 0;
    const FindCoverFn original =
        g_origFindCover ? g_origFindCover : reinterpret_cast<FindCoverFn>(host::sites::kCoverSearch);
    return original(ped, a, b);
}

void InstallRedirections() {
    namespace s = host::sites;
    if (!g_gameProcessHook.installed) {
        // Looks for the call inside the function body first; the fixed address is used when the
        // scan finds none.
        fk::HostAddr site = fk::FindCallInRange(s::kGameProcessBody, s::kGameProcessBodyEnd - s::kGameProcessBody,
                                                s::kWorldProcess);
        if (site == 0) site = s::kGameProcessCall;
        g_module.Installed(g_gameProcessHook.Chain(site, reinterpret_cast<void*>(&Hook_GameProcess)), site);
    }
    // Requires the frame hook. A count of 0 lets a later call try again, while a positive count
    // keeps sites from being hooked twice. The original is set first, so the hook can forward from
    // the first patched site on.
    if (g_gameProcessHook.installed && g_coverSiteCount == 0) {
        g_origFindCover = reinterpret_cast<FindCoverFn>(s::kCoverSearch);
        g_coverSiteCount = fk::HookEveryCallInRange(s::kCoverSearchRangeStart, s::kCoverSearchRangeEnd, s::kCoverSearch,
                                                    reinterpret_cast<void*>(&Hook_FindCoverForKillPed), g_coverSites,
                                                    kMaxCoverSites);
    }
}

void RemoveRedirections() {
    for (int i = 0; i < g_coverSiteCount; ++i) {
        g_coverSites[i].Unchain(reinterpret_cast<void*>(&Hook_FindCoverForKillPed));
    }
    // Cleared so that a later install hooks the sites afresh.
    g_coverSiteCount = 0;
    g_origFindCover = nullptr;
    g_gameProcessHook.Unchain(reinterpret_cast<void*>(&Hook_GameProcess));
}

}  // namespace mod_spawner
