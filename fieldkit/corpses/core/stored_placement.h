// Placement of stored bodies, kept between frames. A body's load spot depends only on its
// vehicle's layout and its slot, its world pose and heading only on that spot and the vehicle's
// frame; a parked body's pose only on the frame. Each trunk remembers what its bodies were last
// placed against, stamps every change, and keeps the placement of each slot and the parked one
// with the stamps they were computed at: a body in a vehicle that did not change costs a few
// integer comparisons a frame, and bodies never carry placements of their own.
#pragma once
#include <cstdint>

#include "cargo.h"
#include "carry_math.h"

namespace mod_rored::core {

constexpr float kParkBelow = 10.0f;  // bodies out of sight wait this far below the vehicle, along its up axis
constexpr int kLoadSpotSlots = 8;    // placement slots 0..7

struct Placement {
    BodyFrame pose;
    float heading;  // HeadingOf(pose.fwd)
};

// One kept placement; all zero means nothing kept.
struct SlotPlacement {
    std::uint64_t spotStamp;    // layout stamp of `spot`
    LoadSpot spot;
    std::uint64_t placedStamp;  // frame stamp of `placed`
    Placement placed;
};

// What the bodies of one trunk were last placed against, and their placements. A stamp is never
// 0 once given.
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
    SlotPlacement slots[kLoadSpotSlots];
    std::uint64_t parkedStamp;  // frame stamp of `parked`
    Placement parked;
};

// A trunk whose last pass changed nothing (no write with a world re-insert, no body shown or
// hidden anew) repeats that pass exactly while its vehicle, layout, frame, load-space visibility
// and records stay as they were: the mark holds what they were. All zero: not steady.
struct SteadyMark {
    std::uint64_t layoutStamp;
    std::uint64_t frameStamp;
    std::uint32_t recordsVersion;
    std::uint8_t cargoVisible;
};

// Gives new stamps (from `counter`) to whatever of vehicle, layout and frame differs bit for bit
// from what `hold` remembers; a new vehicle changes both.
void RefreshHoldStamp(HoldStamp& hold, const void* vehicle, const LoadSpaceInput& layout, const BodyFrame& frame,
                      std::uint64_t& counter);

// Heading of a body facing `fwd`: atan2(−fwd.x, fwd.y).
float HeadingOf(Vec3 fwd);
// World pose of a body lying at `spot` in a vehicle with frame `vehicle`: the vehicle's axes,
// right and forward negated when the body is turned.
BodyFrame PoseInVehicle(const BodyFrame& vehicle, const LoadSpot& spot);
// kParkBelow metres below the vehicle, with the vehicle's axes.
BodyFrame ParkedPose(const BodyFrame& vehicle);

// A body at the load spot of `slot` (0..7) in the held vehicle, with its heading.
const Placement& PlaceAtLoadSpot(HoldStamp& hold, int slot);
// A body parked below the held vehicle, with its heading.
const Placement& PlaceParked(HoldStamp& hold);

}  // namespace mod_rored::core
