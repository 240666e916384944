/*
 * Computes the geometry of throws, reach and sight from the frames and points passed in, and keeps
 * no state of its own. A flight begins with LaunchFlight and is stepped by AdvanceFlight; the
 * water, ground and bounce helpers then work on points the caller passes them.
 */
#include "throw_flight.h"

#include <cmath>

namespace mod_rored::core {

FlightState LaunchFlight(const BodyFrame& t) {
    FlightState s;
    s.pos = t.pos + t.fwd * 0.9f + t.up * 0.55f;
    s.vel = t.fwd * 6.8f + t.up * 3.6f;
    s.flightTime = 0.0f;
    return s;
}

// s.pos is left as it was, so the caller has to store the returned point to move on. With dt 0.1 a
// vel.z of 3.6 first drops to 2.25, and the point then rises by 0.225.
Vec3 AdvanceFlight(FlightState& s, float dt) {
    s.flightTime += dt;
    s.vel.z -= kThrowGravity * dt;
    return s.pos + s.vel * dt;
}

bool FlightMeetsWater(bool answered, float level, float pointZ) {
    return answered && IsFinite(level) && pointZ <= level + 0.15f;
}

bool EntityIsInWater(bool answered, float level, float z) {
    return answered && IsFinite(level) && z <= level + 0.35f;
}

Segment FallingGroundProbe(Vec3 n) { return {{n.x, n.y, n.z + 0.6f}, {n.x, n.y, n.z - 1.25f}}; }

bool FallingProbeLands(Vec3 next, float hitZ) { return next.z <= hitZ + 1.0f; }

Vec3 BounceOffPoint(Vec3 hit, Vec3 normal) { return hit + normal * 0.38f; }

Segment BounceGroundProbe(Vec3 q) { return {{q.x, q.y, q.z + 0.5f}, {q.x, q.y, q.z - 3.0f}}; }

bool CanReach(int rangeCm, const BodyFrame& player, Vec3 target) {
    // A range outside 50..700 falls back to 2.45 m, while the raw value still picks the close
    // radius and the angle limit below.
    const float reach = (rangeCm >= 50 && rangeCm <= 700) ? static_cast<float>(rangeCm) / 100.0f : 2.45f;
    const Vec3 d = target - player.pos;
    if (std::fabs(d.z) > 2.0f) return false;
    const float h2 = d.x * d.x + d.y * d.y;
    if (h2 > reach * reach) return false;
    // Close targets pass whatever the facing: within 1.35 m (1.8225 squared) up to range 599,
    // within 0.45 m from 600 on.
    if ((rangeCm <= 599 && h2 <= 1.8225f) || (rangeCm >= 600 && h2 <= 0.2025f)) return true;
    const float fx = player.fwd.x, fy = player.fwd.y;
    const float fLen = std::sqrt(fx * fx + fy * fy);
    if (fLen < 0.0001f) return true;
    const float dLen = std::sqrt(h2);
    const float cosine = dLen > 0.0f ? (fx * d.x + fy * d.y) / (fLen * dLen) : 1.0f;
    // Up to 449 the target may lie slightly behind the player, about 98 degrees off; above that it
    // must be within about 44 degrees.
    return cosine >= (rangeCm <= 449 ? -0.15f : 0.72f);
}

SightLine GuardSightLine(int rangeMetres, const BodyFrame& guard, Vec3 corpsePos, bool corpseCarried) {
    SightLine out{false, {}, {}};
    const int clamped = rangeMetres < 4 ? 4 : (rangeMetres > 100 ? 100 : rangeMetres);
    const float r = static_cast<float>(clamped);
    const Vec3 d = corpsePos - guard.pos;
    const float d2 = Dot(d, d);
    // The negated comparison also turns away a NaN distance; a corpse nearer than 0.2 m counts as
    // out of view.
    if (!(d2 <= r * r) || d2 < 0.04f) return out;
    const float fLen = Length(guard.fwd);
    const float cosine = fLen > 0.0f ? Dot(d, guard.fwd) / (std::sqrt(d2) * fLen) : -1.0f;
    if (!(cosine >= 0.5736f)) return out;
    out.inView = true;
    out.eye = guard.pos + Vec3{0, 0, 0.65f};
    out.target = corpsePos + Vec3{0, 0, corpseCarried ? 0.75f : 0.18f};
    return out;
}

}  // namespace mod_rored::core
