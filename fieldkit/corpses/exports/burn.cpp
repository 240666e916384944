// Script exports of burning corpses.
#include "common/export.h"
#include "corpses/host_view.h"
#include "corpses/state.h"

using namespace mod_rored;

FK_EXPORT int FK_CDECL RoredStartBurn(void* ped, int actorId) {
    if (!g_module.Started()) return 0;
    const CachedProbes probes(ProbeScope::kScript, !g_postWorldHook.installed);
    return g_burns.StartAutomatic(ped, actorId, HostBurns());
}

// Called for every burning body every frame: the calls of one frame share their probes.
FK_EXPORT int FK_CDECL RoredTickBurnHeat(void* ped, int actorId, int mode) {
    if (!g_module.Started()) return 0;
    const CachedProbes probes(ProbeScope::kScript, !g_postWorldHook.installed);
    return g_burns.TickHeat(ped, actorId, mode, core::HeatStepFromHostStep(HostTimeStep()), HostBurns());
}
