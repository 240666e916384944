/*
 * Applies the camera parameter limits; infinity is not finite, so registration gives it the
 * fallback, not the maximum, and IsInLimit rejects NaN.
 */
#include "seccam/core/params.h"

#include <cmath>

namespace mod_seccam::core {

float ClampForRegister(float value, ParamLimit limit) {
    if (!std::isfinite(value) || value < limit.min) return limit.fallback;
    return value > limit.max ? limit.max : value;
}

bool IsInLimit(float value, ParamLimit limit) { return value >= limit.min && value <= limit.max; }

}  // namespace mod_seccam::core
