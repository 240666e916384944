// Small vector helpers for wall points and normals, with the host's finite-value rule.
#pragma once
#include <cfloat>
#include <cmath>

#include "common/host/types.h"

namespace mod_spray::core {

using host::RwV3d;

// |v| <= FLT_MAX: rejects NaN and infinity.
inline bool IsFinite(float v) { return std::fabs(v) <= FLT_MAX; }
inline bool IsFinite(const RwV3d& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

inline RwV3d Add(RwV3d a, RwV3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline RwV3d Sub(RwV3d a, RwV3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline RwV3d Scale(RwV3d a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(RwV3d a, RwV3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline RwV3d Cross(RwV3d a, RwV3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(RwV3d a) { return std::sqrt(Dot(a, a)); }

constexpr RwV3d kFallbackAxis{0.0f, 1.0f, 0.0f};

// `v` scaled to unit length, or (0, 1, 0) when it is not finite or shorter than 1e-5.
inline RwV3d NormalisedOrFallback(RwV3d v) {
    if (!IsFinite(v)) return kFallbackAxis;
    const float length = Length(v);
    if (!(length >= 1e-5f) || !IsFinite(length)) return kFallbackAxis;
    return Scale(v, 1.0f / length);
}

}  // namespace mod_spray::core
