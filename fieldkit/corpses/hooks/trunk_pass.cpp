// The trunk pass: stored corpses pinned to their vehicles every frame, shown in the load space or
// parked out of sight under the vehicle.
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

constexpr float kParkRelinkDistance = 85.0f;
constexpr float kShowRelinkDistance = 45.0f;

float DistanceSq(core::Vec3 a, core::Vec3 b) { return Dot(a - b, a - b); }

void WriteTracked(core::TrunkCorpse& r, const core::Placement& at, bool forceRelink, float relinkDistance) {
    const bool relink = forceRelink || !r.hasLastPos ||
                        !(DistanceSq(at.pose.pos, r.lastPos) <= relinkDistance * relinkDistance);
    WritePedPoseWithHeading(r.corpse, at.pose, at.heading, relink);
    if (relink) {
        r.lastPos = at.pose.pos;
        r.hasLastPos = 1;
    }
}

// The vehicle of the record before, read once for all the bodies it holds this frame, and the
// trunk whose hold stamp was last brought up to date with it.
struct HoldCache {
    VehicleHold hold;
    bool readable = false;
    bool filled = false;
    const core::Trunk* stampedTrunk = nullptr;

    const VehicleHold* For(const void* vehicle) {
        if (!filled || hold.vehicle != vehicle) {
            readable = ReadVehicleHold(vehicle, hold);
            filled = true;
            stampedTrunk = nullptr;
        }
        return readable ? &hold : nullptr;
    }

    core::HoldStamp& StampOf(core::Trunk& t) {
        if (stampedTrunk != &t) {
            core::RefreshHoldStamp(t.hold, hold.vehicle, hold.layout, hold.frame, g_trunks.placementStamps);
            stampedTrunk = &t;
        }
        return t.hold;
    }
};

// Every stored body is written every frame, moving vehicle or not: nothing says the host leaves a
// ped where it was put until the next frame. The pose is kept with the record and computed again
// only when the vehicle's layout or frame changed (the trunk's hold stamp).
// Returns false when the record was removed (the next record moved into its place).
bool PinRecord(int trunkId, int index, HoldCache& cache) {
    core::Trunk& t = g_trunks.trunks[trunkId];
    core::TrunkCorpse& r = t.records[index];
    if (!IsValidVehicle(r.vehicle)) {
        ReleaseCorpseLocked(r.corpse);
        g_trunks.RemoveAt(trunkId, index);
        return false;
    }
    if (!IsValidPed(r.corpse)) {
        g_trunks.RemoveAt(trunkId, index);
        return false;
    }
    ApplyTrunkPhysicsLock(r.corpse, true);
    SetCorpseAnimFrozen(r.corpse, true);

    const VehicleHold* hold = cache.For(r.vehicle);
    if (!hold) return true;
    core::HoldStamp& stamp = cache.StampOf(t);

    if (!IsCargoVisibleNow(*hold, r.slot)) {
        SetVisible(r.corpse, false);
        r.shown = 0;
        WriteTracked(r, core::PlaceParked(r.placement, stamp), false, kParkRelinkDistance);
        return true;
    }
    bool firstAppearance = false;
    if (!r.shown) {
        SetVisible(r.corpse, true);
        r.shown = 1;
        firstAppearance = true;
    }
    WriteTracked(r, core::PlaceAtLoadSpot(r.placement, stamp, r.slot), firstAppearance, kShowRelinkDistance);
    return true;
}

}  // namespace

void RunTrunkPass() {
    HoldCache cache;
    for (int a = g_trunks.activeCount - 1; a >= 0; --a) {
        const int trunkId = g_trunks.activeIds[a];
        for (int i = 0; i < g_trunks.trunks[trunkId].count;) {
            if (PinRecord(trunkId, i, cache)) ++i;
        }
    }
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
