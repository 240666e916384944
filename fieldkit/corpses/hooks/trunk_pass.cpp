// The trunk pass: stored corpses pinned to their vehicles every frame, shown in the load space or
// parked out of sight under the vehicle.
#include "corpses/core/trunk_placing.h"
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

// The vehicle of the record before, read once for all the bodies it holds this frame.
struct HoldCache {
    VehicleHold hold;
    bool readable = false;
    bool filled = false;

    const VehicleHold* For(const void* vehicle) {
        if (!filled || hold.vehicle != vehicle) {
            readable = ReadVehicleHold(vehicle, hold);
            filled = true;
        }
        return readable ? &hold : nullptr;
    }
};

// Every stored body is written every frame, moving vehicle or not: nothing says the host leaves a
// ped where it was put until the next frame. What is written is decided by core::TrunkPlacing.
void PinTrunk(int trunkId, HoldCache& cache) {
    core::Trunk& t = g_trunks.trunks[trunkId];
    core::TrunkPlacing placing(g_trunks, t);
    for (int i = 0; i < t.count;) {
        core::TrunkCorpse& r = t.records[i];
        if (!IsValidVehicle(r.vehicle)) {
            ReleaseCorpseLocked(r.corpse);
            g_trunks.RemoveAt(trunkId, i);  // the next record moves into this place
            continue;
        }
        if (!IsValidPed(r.corpse)) {
            g_trunks.RemoveAt(trunkId, i);
            continue;
        }
        ApplyTrunkPhysicsLock(r.corpse, true);
        SetCorpseAnimFrozen(r.corpse, true);
        ++i;
        const VehicleHold* hold = cache.For(r.vehicle);
        if (!hold) {
            placing.Unsteady();
            continue;
        }
        const core::BodyWrite w = placing.Plan(r, *hold);
        if (w.hide) SetVisible(r.corpse, false);
        if (w.show) SetVisible(r.corpse, true);
        WritePedPoseWithHeading(r.corpse, w.at->pose, w.at->heading, w.relink);
    }
    placing.Finish();
}

}  // namespace

void RunTrunkPass() {
    HoldCache cache;
    for (int a = g_trunks.activeCount - 1; a >= 0; --a) PinTrunk(g_trunks.activeIds[a], cache);
}

bool IsStoredTrunkCorpse(const void* ped) { return g_trunks.HoldsCorpse(ped); }

void ReleaseAllTrunkCorpsesSafe() {
    for (int a = 0; a < g_trunks.activeCount; ++a) {
        const core::Trunk& t = g_trunks.trunks[g_trunks.activeIds[a]];
        for (int i = 0; i < t.count; ++i) ReleaseCorpseLocked(t.records[i].corpse);
    }
    if (g_throw.active) ReleaseCorpseLocked(g_throw.corpse);
}

}  // namespace mod_rored
