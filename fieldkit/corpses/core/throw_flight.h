// The flight of a thrown corpse, the reach test, the sight cone and the water tests: the
// geometry without the host's line and water queries, which the caller makes.
#pragma once
#include "carry_math.h"

namespace mod_rored::core {

constexpr float kThrowGravity = 13.5f;
constexpr float kThrowMaxFlight = 2.2f;
constexpr float kLandHeightAboveGround = 0.98f;
constexpr float kFloatAboveWater = 0.1f;

struct FlightState {
    Vec3 pos, vel;
    float flightTime;
};

// Start point and velocity from the thrower's frame.
FlightState LaunchFlight(const BodyFrame& thrower);

// Advances time and velocity by dt and returns the next point (with the updated velocity).
Vec3 AdvanceFlight(FlightState& s, float dt);

// The in-flight water test: the query answered, its level is finite and the point is at most
// 0.15 m above it.
bool FlightMeetsWater(bool answered, float level, float pointZ);
// The entity water test: the query at z + 1.5 answered, the level is finite, z <= level + 0.35.
bool EntityIsInWater(bool answered, float level, float z);

// Ground probe of a falling throw: from N + 0.6 up to N − 1.25 below; lands when hit and
// N.z <= hit.z + 1.
struct Segment {
    Vec3 from, to;
};
Segment FallingGroundProbe(Vec3 next);
bool FallingProbeLands(Vec3 next, float hitZ);
// After a blocked line: Q = hit + 0.38 × normal; probe from Q + 0.5 up to Q − 3.
Vec3 BounceOffPoint(Vec3 hit, Vec3 normal);
Segment BounceGroundProbe(Vec3 bounce);

// RoredCanPlayerReach with the raw range in centimetres.
bool CanReach(int rangeCm, const BodyFrame& player, Vec3 target);

// The first geometric steps of RoredCanGuardSeeCorpse: distance and view cone. The line of sight
// runs from `eye` to `target`.
struct SightLine {
    bool inView;
    Vec3 eye, target;
};
SightLine GuardSightLine(int rangeMetres, const BodyFrame& guard, Vec3 corpsePos, bool corpseCarried);

}  // namespace mod_rored::core
