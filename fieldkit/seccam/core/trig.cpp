/*
 * Refills the cache: stores the computed pair with the angle's bits, which the next lookup
 * compares.
 */
#include "seccam/core/trig.h"

#include <cmath>

namespace mod_seccam::core {

SinCos SinCosOf(float angle) { return {std::sin(angle), std::cos(angle)}; }

SinCos SinCosCache::Refresh(float angle, std::uint32_t bits) {
    value_ = SinCosOf(angle);
    bits_ = bits;
    valid_ = true;
    return value_;
}

}  // namespace mod_seccam::core
