/*
 * Decides, record by record, where each body of a trunk goes this frame. The first Plan of a pass
 * stamps the hold and compares it with the steady mark: a match replays the kept placements,
 * otherwise Decide parks or places the body and notes any change. Finish has to follow the last
 * record, since it sets or clears the mark that the next pass compares against.
 */
#include "trunk_placing.h"

namespace mod_rored::core {

namespace {

bool NeedsRelink(const TrunkCorpse& r, const Placement& at, bool forced, float distance) {
    if (forced || !r.hasLastPos) return true;
    const Vec3 d = at.pose.pos - r.lastPos;
    // Written as a negation so that a NaN distance counts as moved.
    return !(Dot(d, d) <= distance * distance);
}

}  // namespace

void TrunkPlacing::Stamp(const HeldVehicle& held) {
    RefreshHoldStamp(trunk_.hold, held.vehicle, held.layout, held.frame, tables_.placementStamps);
    if (!stamped_) {
        const SteadyMark& m = trunk_.steady;
        // A zero frameStamp, as Clear leaves it, never matches, so a trunk without a steady pass
        // is decided afresh.
        replay_ = m.frameStamp != 0 && m.frameStamp == trunk_.hold.frameStamp &&
                  m.layoutStamp == trunk_.hold.layoutStamp && m.recordsVersion == version_ &&
                  m.cargoVisible == held.cargoVisible;
        cargoVisible_ = held.cargoVisible;
    } else {
        replay_ = false;  // bodies of another vehicle in the same trunk
        unsteady_ = true;
    }
    stamped_ = true;
    stampedVehicle_ = held.vehicle;
}

BodyWrite TrunkPlacing::Decide(TrunkCorpse& r, const HeldVehicle& held) {
    if (!stamped_ || held.vehicle != stampedVehicle_) Stamp(held);
    if (replay_) return Replayed(r);

    const std::uint8_t shownBefore = r.shown;
    BodyWrite w{};
    if (r.slot == kNoSlot || !held.cargoVisible) {
        w.hide = true;
        r.shown = 0;
        w.at = &PlaceParked(trunk_.hold);
        w.relink = NeedsRelink(r, *w.at, false, kParkRelinkDistance);
    } else {
        w.show = !r.shown;
        r.shown = 1;
        w.at = &PlaceAtLoadSpot(trunk_.hold, r.slot);
        w.relink = NeedsRelink(r, *w.at, w.show, kShowRelinkDistance);
    }
    if (w.relink) {
        // lastPos moves only with a relink, so small shifts add up: with a limit of 45, steps of
        // 20 in one direction relink on the third, at 60.
        r.lastPos = w.at->pose.pos;
        r.hasLastPos = 1;
    }
    changed_ = changed_ || w.relink || w.show || r.shown != shownBefore;
    return w;
}

void TrunkPlacing::Finish() {
    // version_ was read when the pass was constructed, so a record added or removed during the
    // pass keeps it from being marked steady.
    const bool steady = stamped_ && !unsteady_ && !changed_ && tables_.recordsVersion == version_;
    trunk_.steady = steady ? SteadyMark{trunk_.hold.layoutStamp, trunk_.hold.frameStamp, version_,
                                        static_cast<std::uint8_t>(cargoVisible_)}
                           : SteadyMark{};
}

}  // namespace mod_rored::core
