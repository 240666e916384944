// Whether a camera sees a point, how strongly, and how the detection meter answers a check.
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "seccam/core/trig.h"

namespace mod_seccam::core {

// What a camera looks from and where.
struct CameraView {
    host::RwV3d head;  // head world point used for detection
    SinCos heading;    // of the current heading
    float pitchDeg;
    float fovDeg;
    float cosHalfFov;  // cosine of HalfFovRadians(fovDeg)
    float rangeM;
};

// Half the view angle, in radians.
float HalfFovRadians(float fovDeg);

struct ConeHit {
    float distance;  // horizontal, metres
    float dot;       // cosine between the view heading and the direction to the player
    float cosHalf;   // cosine of half the view angle
};

// Horizontal window [0.3 m, range], horizontal cone and vertical tolerance toward the eye
// height `eyeZ` of the player at (px, py). False when outside.
bool InViewCone(const CameraView& view, float px, float py, float eyeZ, ConeHit* hit);

// Strength of a sighting: distance, angle from the cone axis and stance factors.
float SightScore(const ConeHit& hit, float rangeM, bool crouching);

// Heights above the player's origin for the first and second sight line.
float FirstSightHeight(bool crouching);
float SecondSightHeight(bool crouching);

enum CheckResult : int { kNotSeen = 0, kSeen = 1, kSpotted = 2 };

struct Meter {
    float suspicion;
    float seenGraceSec;
    std::uint32_t cooldownUntilMs;
};

constexpr float kDefaultDetectSeconds = 4.2f;

// Seconds a gradual check takes to fill the meter: values below 1, and non-finite ones, become
// 4.2 (a NaN would otherwise stick in the meter).
float DetectSeconds(float seconds);

// The meter after a check in which no camera saw the player. Returns the percentage to report.
int MeterUnseen(Meter& meter, float dt);
// The meter after a check in which the best camera scored `score`. Fills `percent`.
CheckResult MeterSeen(Meter& meter, int mode, float seconds, float dt, float score, std::uint32_t nowMs,
                      int* percent);

}  // namespace mod_seccam::core
