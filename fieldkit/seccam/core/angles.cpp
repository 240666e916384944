#include "seccam/core/angles.h"

#include <cmath>

namespace mod_seccam::core {

float WrapFarAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Far-out values would take too many whole-turn steps (or none at all, once 2*pi is below
    // their precision); remove most turns at once.
    if (std::fabs(angle) > 64.0f * kPi) angle = std::fmod(angle, kTwoPi);
    while (angle > kPi) angle -= kTwoPi;
    while (angle < -kPi) angle += kTwoPi;
    return angle;
}

}  // namespace mod_seccam::core
