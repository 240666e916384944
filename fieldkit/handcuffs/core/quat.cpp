/*
 * Quaternion arithmetic for the arm pose, in which the conjugate of a normalised rotation serves
 * as its inverse.
 */
#include "quat.h"

#include <cmath>

namespace mod_handcuf::core {

namespace {
constexpr float kShortest = 0.0001f;
}

Quat Normalize(const Quat& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as a negation so that a NaN length, which fails every ordered comparison, also
    // yields the identity.
    if (!(length >= kShortest)) return kIdentityQuat;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Conjugate(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

Quat Multiply(const Quat& a, const Quat& b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

}  // namespace mod_handcuf::core
