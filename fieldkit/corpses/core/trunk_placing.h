// The placement decisions of the trunk pass: for each stored body, where it is written this
// frame, whether it is shown or hidden anew and whether the write re-inserts it into the world.
// A trunk whose last pass changed nothing and whose vehicle, layout, frame, load-space visibility
// and records are the same again has its pass repeated from the kept placements, without a
// decision per body.
#pragma once
#include "trunk_table.h"

namespace mod_rored::core {

constexpr float kParkRelinkDistance = 85.0f;
constexpr float kShowRelinkDistance = 45.0f;

// A vehicle as read this frame for the bodies it holds.
struct HeldVehicle {
    const void* vehicle;
    LoadSpaceInput layout;  // every field but `slot`
    BodyFrame frame;
    bool cargoVisible;  // the load space can be seen: bodies with a slot are shown
};

// What the trunk pass does with one body this frame.
struct BodyWrite {
    const Placement* at;  // pose and heading to write
    bool hide;            // clear the body's visible flag (parked below the vehicle)
    bool show;            // set it (the body appears in the load space)
    bool relink;          // the write re-inserts the body into the world
};

// One pass over one trunk, its records in order.
class TrunkPlacing {
public:
    TrunkPlacing(TrunkTables& tables, Trunk& trunk) : tables_(tables), trunk_(trunk), version_(tables.recordsVersion) {}
    TrunkPlacing(const TrunkPlacing&) = delete;
    TrunkPlacing& operator=(const TrunkPlacing&) = delete;

    // The write of record `r` against `held`, the vehicle read for it.
    BodyWrite Plan(TrunkCorpse& r, const HeldVehicle& held) {
        if (replay_ && held.vehicle == stampedVehicle_) return Replayed(r);
        return Decide(r, held);
    }
    // A record was left unplaced (its vehicle did not read): the pass cannot be repeated as it is.
    void Unsteady() { unsteady_ = true; }
    // At the end of the pass: marks the trunk steady when the pass changed nothing.
    void Finish();

private:
    void Stamp(const HeldVehicle& held);
    BodyWrite Decide(TrunkCorpse& r, const HeldVehicle& held);
    // The write of the steady pass before: shown bodies at their slot's placement, the others
    // parked, none re-inserted.
    BodyWrite Replayed(const TrunkCorpse& r) const {
        if (r.shown) return {&trunk_.hold.slots[r.slot].placed, false, false, false};
        return {&trunk_.hold.parked, true, false, false};
    }

    TrunkTables& tables_;
    Trunk& trunk_;
    const std::uint32_t version_;
    const void* stampedVehicle_ = nullptr;
    bool stamped_ = false;
    bool cargoVisible_ = false;
    bool replay_ = false;
    bool unsteady_ = false;
    bool changed_ = false;
};

}  // namespace mod_rored::core
