/*
 * Recomputes body placements only when the vehicle, its layout or its frame has changed.
 * RefreshHoldStamp must run first: in an all-zero hold the stamps already match, and the placement
 * functions would return zeroed poses. They compare stamps, recompute what is stale and return
 * references into the hold, which later calls may overwrite.
 */
#include "stored_placement.h"

#include <cmath>
#include <cstring>

#include "common/same_bits.h"

namespace mod_rored::core {

namespace {

// The pose's forward axis is the vehicle's, or exactly its negation when turned.
float HeadingFacing(HoldStamp& hold, bool turned) {
    // Both directions share the frame stamp but have separate entries, so bodies facing either way
    // do not displace each other's heading.
    const int k = turned ? 1 : 0;
    if (hold.headingStamps[k] != hold.frameStamp) {
        hold.headings[k] = HeadingOf(turned ? -hold.frame.fwd : hold.frame.fwd);
        hold.headingStamps[k] = hold.frameStamp;
    }
    return hold.headings[k];
}

}  // namespace

void RefreshHoldStamp(HoldStamp& hold, const void* vehicle, const LoadSpaceInput& layout, const BodyFrame& frame,
                      std::uint64_t& counter) {
    const bool sameVehicle = hold.layoutStamp != 0 && hold.vehicle == vehicle;
    if (!sameVehicle || !fk::SameBits(hold.layout, layout)) {
        hold.vehicle = vehicle;
        std::memcpy(&hold.layout, &layout, sizeof layout);  // the padding too, so equal layouts compare equal
        // Incremented before use, so a counter starting at zero gives 1 first and zero keeps its
        // meaning of nothing kept.
        hold.layoutStamp = ++counter;
    }
    if (!sameVehicle || hold.frameStamp == 0 || !fk::SameBits(hold.frame, frame)) {
        hold.frame = frame;
        hold.frameStamp = ++counter;
    }
}

// Facing +y gives 0, and facing +x gives -π/2.
float HeadingOf(Vec3 fwd) { return std::atan2(-fwd.x, fwd.y); }

BodyFrame PoseInVehicle(const BodyFrame& vehicle, const LoadSpot& spot) {
    const Vec3 l = spot.local;
    // Negating right and forward together is a half turn about up, so up stays as it is.
    return {vehicle.pos + vehicle.right * l.x + vehicle.fwd * l.y + vehicle.up * l.z,
            spot.turned ? -vehicle.right : vehicle.right, spot.turned ? -vehicle.fwd : vehicle.fwd, vehicle.up};
}

BodyFrame ParkedPose(const BodyFrame& vehicle) {
    return {vehicle.pos - vehicle.up * kParkBelow, vehicle.right, vehicle.fwd, vehicle.up};
}

// The slot indexes the array unchecked and must be 0 to 7.
const Placement& PlaceAtLoadSpot(HoldStamp& hold, int slot) {
    SlotPlacement& c = hold.slots[slot];
    if (c.spotStamp != hold.layoutStamp) {
        LoadSpaceInput in = hold.layout;
        in.slot = slot;
        c.spot = ComputeLoadSpot(in);
        c.spotStamp = hold.layoutStamp;
        // Needed because the layout can change while the frame stamp stays the same.
        c.placedStamp = 0;  // a pose of the old spot
    }
    if (c.placedStamp != hold.frameStamp) {
        c.placed.pose = PoseInVehicle(hold.frame, c.spot);
        c.placed.heading = HeadingFacing(hold, c.spot.turned);
        c.placedStamp = hold.frameStamp;
    }
    return c.placed;
}

const Placement& PlaceParked(HoldStamp& hold) {
    if (hold.parkedStamp != hold.frameStamp) {
        hold.parked.pose = ParkedPose(hold.frame);
        hold.parked.heading = HeadingFacing(hold, false);
        hold.parkedStamp = hold.frameStamp;
    }
    return hold.parked;
}

}  // namespace mod_rored::core
