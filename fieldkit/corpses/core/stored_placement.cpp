#include "stored_placement.h"

#include <cmath>
#include <cstring>

namespace mod_rored::core {

namespace {

// Equal bytes mean every field equal bit for bit (a different zero sign or NaN payload counts as
// a change), so a kept result is exactly what a new computation would give; padding bytes that
// differ only cost a computation.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The pose's forward axis is the vehicle's, or exactly its negation when turned.
float HeadingFacing(HoldStamp& hold, bool turned) {
    const int k = turned ? 1 : 0;
    if (hold.headingStamps[k] != hold.frameStamp) {
        hold.headings[k] = HeadingOf(turned ? -hold.frame.fwd : hold.frame.fwd);
        hold.headingStamps[k] = hold.frameStamp;
    }
    return hold.headings[k];
}

const Placement& Place(PlacementCache& c, HoldStamp& hold, bool parked) {
    if (c.placedStamp != hold.frameStamp || c.placedParked != parked) {
        c.placed.pose = parked ? ParkedPose(hold.frame) : PoseInVehicle(hold.frame, c.spot);
        c.placed.heading = HeadingFacing(hold, !parked && c.spot.turned);
        c.placedStamp = hold.frameStamp;
        c.placedParked = parked;
    }
    return c.placed;
}

}  // namespace

void RefreshHoldStamp(HoldStamp& hold, const void* vehicle, const LoadSpaceInput& layout, const BodyFrame& frame,
                      std::uint64_t& counter) {
    const bool sameVehicle = hold.layoutStamp != 0 && hold.vehicle == vehicle;
    if (!sameVehicle || !SameBytes(hold.layout, layout)) {
        hold.vehicle = vehicle;
        std::memcpy(&hold.layout, &layout, sizeof layout);  // the padding too, so equal layouts compare equal
        hold.layoutStamp = ++counter;
    }
    if (!sameVehicle || hold.frameStamp == 0 || !SameBytes(hold.frame, frame)) {
        hold.frame = frame;
        hold.frameStamp = ++counter;
    }
}

float HeadingOf(Vec3 fwd) { return std::atan2(-fwd.x, fwd.y); }

BodyFrame PoseInVehicle(const BodyFrame& vehicle, const LoadSpot& spot) {
    const Vec3 l = spot.local;
    return {vehicle.pos + vehicle.right * l.x + vehicle.fwd * l.y + vehicle.up * l.z,
            spot.turned ? -vehicle.right : vehicle.right, spot.turned ? -vehicle.fwd : vehicle.fwd, vehicle.up};
}

BodyFrame ParkedPose(const BodyFrame& vehicle) {
    return {vehicle.pos - vehicle.up * kParkBelow, vehicle.right, vehicle.fwd, vehicle.up};
}

const Placement& PlaceAtLoadSpot(PlacementCache& cache, HoldStamp& hold, int slot) {
    if (cache.spotStamp != hold.layoutStamp || cache.spotSlot != slot) {
        LoadSpaceInput in = hold.layout;
        in.slot = slot;
        cache.spot = ComputeLoadSpot(in);
        cache.spotStamp = hold.layoutStamp;
        cache.spotSlot = slot;
        cache.placedStamp = 0;  // a pose of the old spot
    }
    return Place(cache, hold, false);
}

const Placement& PlaceParked(PlacementCache& cache, HoldStamp& hold) { return Place(cache, hold, true); }

}  // namespace mod_rored::core
