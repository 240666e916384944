/*
 * Moves one camera head by one frame. MotionRatesFor turns the time step into smoothing factors,
 * and MotionStep picks a target heading and pitch from the slot's action, then eases curYaw and
 * curPitchDeg towards them. The sine modes and the pause mode share the slot's phase, which is
 * radians in the former and seconds in the latter, so phase has to restart at zero when the action
 * changes.
 */
#include "seccam/core/motion.h"

#include <algorithm>
#include <cmath>

#include "seccam/core/angles.h"

namespace mod_seccam::core {

namespace {

constexpr float kMinAmp = 0.05f;

void AdvanceSinePhase(SecCamSlot& s, float rate, float dt) {
    s.phase += rate * dt;
    // One subtraction is enough as long as a single step stays below a full turn.
    if (s.phase > kTwoPi) s.phase -= kTwoPi;
}

float Ease(float s) { return s * s * (3.0f - 2.0f * s); }

struct SweepPauseTiming {
    float move, holdEnd, period;
};

SweepPauseTiming TimingFor(float amp, float speed) {
    if (amp > kMinAmp) {
        // A move crosses twice the amplitude: 45 degrees at 25 degrees per second gives move 3.6,
        // holdEnd 5.1 and period 10.2 seconds.
        const float move = 2.0f * amp / speed;
        const float holdEnd = move + kSweepPauseDwellSec;
        return {move, holdEnd, 2.0f * holdEnd};
    }
    return {2.0f, 3.5f, 7.0f};
}

}  // namespace

float SweepPausePeriod(float amp, float speed) { return TimingFor(amp, speed).period; }

float SweepPauseOffset(float phase, float amp, float speed) {
    const SweepPauseTiming t = TimingFor(amp, speed);
    if (phase < t.move) return amp * (2.0f * Ease(phase / t.move) - 1.0f);
    if (phase < t.holdEnd) return amp;
    if (phase < t.holdEnd + t.move) return amp * (1.0f - 2.0f * Ease((phase - t.holdEnd) / t.move));
    return -amp;
}

MotionRates MotionRatesFor(float dt) { return {dt, 1.0f - std::exp(-4.5f * dt), 1.0f - std::exp(-2.0f * dt)}; }

void MotionStep(SecCamSlot& s, const MotionRates& rates, const TrackView* track) {
    const float dt = rates.dt;
    const float amp = std::min(s.sweepDeg, 80.0f) * kDegToRad;
    const float speed = std::max(s.speedDeg * kDegToRad, 0.05f);
    float smooth = rates.smooth;
    float targetPitch = s.pitchDeg;
    float target = s.curYaw;

    switch (s.action) {
        case kHold:
            target = s.baseYaw;
            break;
        case kSweep:
            // A sine of amplitude amp turns fastest at amp times its rate, so speed / amp makes
            // that peak equal speed. The fixed rate avoids dividing by an amplitude near zero.
            AdvanceSinePhase(s, amp > kMinAmp ? speed / amp : 1.0f, dt);
            target = WrapPi(s.baseYaw + amp * std::sin(s.phase));
            break;
        case kSweepPause: {
            const float period = SweepPausePeriod(amp, speed);
            s.phase += dt;
            if (s.phase >= period) s.phase -= period;
            target = WrapPi(s.baseYaw + SweepPauseOffset(s.phase, amp, speed));
            break;
        }
        case kWideSweep:
            AdvanceSinePhase(s, speed / kWideSweepAmp, dt);
            target = WrapPi(s.baseYaw + kWideSweepAmp * std::sin(s.phase));
            break;
        case kTrack: {
            bool follow = false;
            float rel = 0.0f, dist2 = 0.0f, dz = 0.0f;
            if (track) {
                const float dx = track->player.x - track->camera.x;
                const float dy = track->player.y - track->camera.y;
                dist2 = dx * dx + dy * dy;
                // Heading 0 looks along +y and positive turns go towards -x, hence atan2(-dx, dy):
                // a player straight towards -x is at +90 degrees.
                rel = WrapPi(std::atan2(-dx, dy) - s.baseYaw);
                dz = (track->player.z + 0.55f) - (track->camera.z + 0.14f);
                follow = dist2 >= 0.09f && dist2 <= s.rangeM * s.rangeM && std::fabs(rel) <= kMaxTurnFromRest;
            }
            if (follow) {
                target = WrapPi(s.baseYaw + rel);
                targetPitch = std::clamp(std::atan2(dz, std::sqrt(dist2)) * kRadToDeg, -55.0f, 15.0f);
                s.holdSec = 1.5f;
            } else if (s.holdSec > 0.0f) {
                // After the player is lost the head stays put for 1.5 seconds before the slower
                // patrol sweep takes over.
                s.holdSec -= dt;
                target = s.curYaw;
                targetPitch = s.curPitchDeg;
            } else {
                AdvanceSinePhase(s, amp > kMinAmp ? 0.45f * speed / amp : 0.5f, dt);
                target = WrapPi(s.baseYaw + amp * std::sin(s.phase));
                smooth = rates.patrolSmooth;
            }
            break;
        }
        default:
            break;
    }

    const float delta = WrapPi(target - s.curYaw);
    const float maxStep = 1.35f * speed * dt;
    const float step = std::clamp(delta * smooth, -maxStep, maxStep);
    // Clamping the turn from baseYaw, rather than the raw heading, keeps the limit valid across
    // the wrap at pi.
    const float rel = std::clamp(WrapPi(s.curYaw + step - s.baseYaw), -kMaxTurnFromRest, kMaxTurnFromRest);
    s.curYaw = WrapPi(s.baseYaw + rel);
    s.curPitchDeg += (targetPitch - s.curPitchDeg) * smooth;
}

}  // namespace mod_seccam::core
