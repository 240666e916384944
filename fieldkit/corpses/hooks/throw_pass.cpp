// The thrown corpse in flight: water, walls and ground end it.
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

core::BodyFrame ThrowPose(core::Vec3 at) { return {at, g_throw.right, g_throw.fwd, g_throw.up}; }

// Takes the flight lock off the body, sets it down with a relink into the world and publishes the
// outcome; landedId takes the id of this throw, so the result can be matched to it.
void Land(core::Vec3 at, std::int32_t result) {
    ApplyTrunkPhysicsLock(g_throw.corpse, false);
    WritePedTransformLocked(g_throw.corpse, ThrowPose(at), true);
    g_throw.landResult = result;
    g_throw.landedId = g_throw.throwId;
    g_throw.active = false;
}

}  // namespace

void RunThrowPass(float dt) {
    if (!g_throw.active) return;
    // A ped that is gone ends the flight without a result: landResult and landedId keep their old
    // values.
    if (!IsValidPed(g_throw.corpse)) {
        g_throw.active = false;
        return;
    }
    core::FlightState& f = g_throw.flight;
    const core::Vec3 next = core::AdvanceFlight(f, dt);

    float level = 0;
    const bool water = WaterLevelAt({next.x, next.y, next.z + 1.0f}, level);
    if (core::FlightMeetsWater(water, level, next.z)) {
        Land({next.x, next.y, level + core::kFloatAboveWater}, kLandedInWater);
        return;
    }

    // The test covers the whole stretch of this step, since the flight position moves to next only
    // further down.
    const LineHit line = TestLine(f.pos, next, g_throw.corpse, false);
    if (line.hit) {
        const core::Vec3 q = core::BounceOffPoint(line.point, line.normal);
        const core::Segment probe = core::BounceGroundProbe(q);
        const LineHit ground = TestLine(probe.from, probe.to, g_throw.corpse, false);
        // Without ground under the bounce point its own height counts, so a q.z of 12 lands at 12
        // plus the landing height.
        Land({q.x, q.y, (ground.hit ? ground.point.z : q.z) + core::kLandHeightAboveGround}, kLandedOnGround);
        return;
    }
    if (f.vel.z <= 0.0f) {
        const core::Segment probe = core::FallingGroundProbe(next);
        const LineHit ground = TestLine(probe.from, probe.to, g_throw.corpse, false);
        if (ground.hit && core::FallingProbeLands(next, ground.point.z)) {
            Land({next.x, next.y, ground.point.z + core::kLandHeightAboveGround}, kLandedOnGround);
            return;
        }
    }
    if (f.flightTime < core::kThrowMaxFlight) {
        f.pos = next;
        WritePedTransformLocked(g_throw.corpse, ThrowPose(next), true);
        return;
    }
    // Flight time is used up: the body is set down where it is, with no height added.
    Land(next, kLandedOnGround);
}

}  // namespace mod_rored
