// Angle arithmetic of the security cameras.
#pragma once

namespace mod_seccam::core {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// Far-out angles: most of their turns removed at once (see WrapPi).
float WrapFarAngle(float angle);

// Brings an angle into [-pi, pi] by whole turns. Non-finite angles give 0, so that a poisoned
// heading can never spin the caller forever. Inline: every camera wraps several angles a frame.
inline float WrapPi(float angle) {
    if (!(angle >= -kPi && angle <= kPi)) angle = WrapFarAngle(angle);
    return angle;
}

}  // namespace mod_seccam::core
