// Limits of the camera parameters and the two ways scripts set them.
#pragma once

namespace mod_seccam::core {

struct ParamLimit {
    float min, max, fallback;
};

constexpr ParamLimit kSweepLimit{5.0f, 80.0f, 45.0f};
constexpr ParamLimit kSpeedLimit{5.0f, 180.0f, 25.0f};
constexpr ParamLimit kRangeLimit{3.0f, 80.0f, 22.0f};
constexpr ParamLimit kFovLimit{15.0f, 140.0f, 65.0f};
constexpr ParamLimit kPitchLimit{-75.0f, 45.0f, -75.0f};

// Registration: below the range or not finite -> the fallback; above -> the maximum.
float ClampForRegister(float value, ParamLimit limit);
// Update: only values inside the range (bounds included) are taken.
bool IsInLimit(float value, ParamLimit limit);

}  // namespace mod_seccam::core
