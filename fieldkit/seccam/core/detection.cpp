/*
 * Decides whether a point is visible to a camera and turns sightings into a detection meter.
 * InViewCone fills a ConeHit, SightScore weighs it, and the score feeds MeterSeen; MeterUnseen
 * handles checks without a sighting. The meter belongs to the caller and carries its state between
 * checks.
 */
#include "seccam/core/detection.h"

#include <algorithm>
#include <cmath>

#include "seccam/core/angles.h"

namespace mod_seccam::core {

namespace {

constexpr float kMinDist2 = 0.09f;
constexpr float kGraceSec = 0.3f;
constexpr std::uint32_t kCooldownMs = 2200;

int Percent(float meter) { return static_cast<int>(meter * 100.0f); }

}  // namespace

float HalfFovRadians(float fovDeg) { return fovDeg * 0.5f * kDegToRad; }

bool InViewCone(const CameraView& v, float px, float py, float eyeZ, ConeHit* hit) {
    const float dx = px - v.head.x, dy = py - v.head.y;
    const float d2 = dx * dx + dy * dy;
    // The negated test also rejects NaN, and the lower bound keeps the division by `d` away from
    // zero.
    if (!(d2 >= kMinDist2 && d2 <= v.rangeM * v.rangeM)) return false;
    const float d = std::sqrt(d2);
    // The heading vector is (-sin, cos), so heading 0 looks along +y.
    const float dot = (dx / d) * -v.heading.s + (dy / d) * v.heading.c;
    const float cosHalf = v.cosHalfFov;
    if (dot < cosHalf) return false;
    const float elevationDeg = std::atan2(eyeZ - v.head.z, d) * kRadToDeg;
    // A view angle of 60 gives 39 and uses the floor of 42 degrees; 90 gives 58.5.
    if (!(std::fabs(elevationDeg - v.pitchDeg) <= std::max(42.0f, 0.65f * v.fovDeg))) return false;
    *hit = {d, dot, cosHalf};
    return true;
}

float SightScore(const ConeHit& hit, float rangeM, bool crouching) {
    const float fDist = std::max(0.5f, 1.45f - 0.93f * hit.distance / rangeM);
    const float span = 1.0f - hit.cosHalf;
    // For a very narrow cone the division would blow up, so the hit counts as centred.
    const float t = span <= 0.01f ? 1.0f : std::clamp((hit.dot - hit.cosHalf) / span, 0.0f, 1.0f);
    const float fAng = 0.55f + 0.45f * t;
    return fDist * fAng * (crouching ? 0.55f : 1.0f);
}

float FirstSightHeight(bool crouching) { return crouching ? 0.1f : 0.55f; }
float SecondSightHeight(bool crouching) { return crouching ? 0.35f : 0.85f; }

float DetectSeconds(float seconds) {
    return (std::isfinite(seconds) && seconds >= 1.0f) ? seconds : kDefaultDetectSeconds;
}

int MeterUnseen(Meter& m, float dt) {
    m.seenGraceSec = 0.0f;
    // A full meter drains in about 3.6 seconds.
    m.suspicion = std::max(0.0f, m.suspicion - 0.28f * dt);
    return Percent(m.suspicion);
}

CheckResult MeterSeen(Meter& m, int mode, float seconds, float dt, float score, std::uint32_t nowMs,
                      int* percent) {
    m.seenGraceSec += dt;
    const bool instant = mode == 0 || mode == 1;
    bool spotted;
    if (instant) {
        spotted = m.seenGraceSec >= kGraceSec;
        if (!spotted) {
            *percent = 15;
            return kSeen;
        }
    } else {
        const float factor = m.seenGraceSec >= kGraceSec ? 1.0f : 0.35f;
        // With dt 0.1, 4 seconds, score 1 and the grace time over, each check adds 0.025, so
        // filling takes about 40 checks.
        m.suspicion += dt / DetectSeconds(seconds) * score * factor;
        spotted = m.suspicion >= 1.0f;
        if (!spotted) {
            *percent = Percent(m.suspicion);
            return kSeen;
        }
    }
    const bool withCooldown = mode == 1 || mode == 3;
    // Modes 1 and 3 start over after a spotting and record when the cooldown ends; other modes
    // keep the meter full.
    if (withCooldown) {
        m.suspicion = 0.0f;
        m.seenGraceSec = 0.0f;
        m.cooldownUntilMs = nowMs + kCooldownMs;
    } else {
        m.suspicion = 1.0f;
    }
    *percent = 100;
    return kSpotted;
}

}  // namespace mod_seccam::core
