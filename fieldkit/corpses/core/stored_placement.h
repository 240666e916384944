// Placement of stored bodies, kept between frames. A body's load spot depends only on its
// vehicle's layout and its slot, its world pose and heading only on that spot and the vehicle's
// frame. Each trunk remembers what its bodies were last placed against and stamps every change;
// a body keeps its spot and pose with the stamps they were computed at, so a body in a vehicle
// that did not change costs a few integer comparisons a frame.
#pragma once
#include <cstdint>

#include "cargo.h"
#include "carry_math.h"

namespace mod_rored::core {

constexpr float kParkBelow = 10.0f;  // bodies out of sight wait this far below the vehicle, along its up axis

// What the bodies of one trunk were last placed against. A stamp is never 0 once given.
struct HoldStamp {
    const void* vehicle;
    LoadSpaceInput layout;  // every field but `slot`
    BodyFrame frame;
    std::uint64_t layoutStamp;
    std::uint64_t frameStamp;
    // Headings of the two ways a body lies (facing the vehicle's forward axis, or turned), each
    // worked out once per frame stamp: every body of a vehicle shares one of them.
    float headings[2];
    std::uint64_t headingStamps[2];
};

// Gives new stamps (from `counter`) to whatever of vehicle, layout and frame differs bit for bit
// from what `hold` remembers; a new vehicle changes both.
void RefreshHoldStamp(HoldStamp& hold, const void* vehicle, const LoadSpaceInput& layout, const BodyFrame& frame,
                      std::uint64_t& counter);

struct Placement {
    BodyFrame pose;
    float heading;  // HeadingOf(pose.fwd)
};

// Kept with each body; all zero means nothing kept.
struct PlacementCache {
    std::uint64_t spotStamp;  // layout stamp of `spot`
    std::int32_t spotSlot;    // slot of `spot`
    LoadSpot spot;
    std::uint64_t placedStamp;  // frame stamp of `placed`, 0 when `placed` is stale
    std::uint8_t placedParked;  // `placed` is the parked pose, not the load spot's
    Placement placed;
};

// Heading of a body facing `fwd`: atan2(−fwd.x, fwd.y).
float HeadingOf(Vec3 fwd);
// World pose of a body lying at `spot` in a vehicle with frame `vehicle`: the vehicle's axes,
// right and forward negated when the body is turned.
BodyFrame PoseInVehicle(const BodyFrame& vehicle, const LoadSpot& spot);
// kParkBelow metres below the vehicle, with the vehicle's axes.
BodyFrame ParkedPose(const BodyFrame& vehicle);

// The body at the load spot of `slot` in the held vehicle, with its heading.
const Placement& PlaceAtLoadSpot(PlacementCache& cache, HoldStamp& hold, int slot);
// The body parked below the held vehicle, with its heading.
const Placement& PlaceParked(PlacementCache& cache, HoldStamp& hold);

}  // namespace mod_rored::core
