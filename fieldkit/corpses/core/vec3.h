// Small 3D vector math for corpse handling (same layout as the host's RwV3d).
#pragma once
#include <cfloat>
#include <cmath>

namespace mod_rored::core {

struct Vec3 {
    float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3 operator*(float k, Vec3 a) { return a * k; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// |v| <= FLT_MAX: rejects NaN and infinity, as the host float probe does.
inline bool IsFinite(float v) { return std::fabs(v) <= FLT_MAX; }
inline bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

// Unit vector along `v`; a vector shorter than 1e-6 (or not finite) becomes (0, 1, 0).
inline Vec3 NormalisedOrUp(Vec3 v) {
    const float len = Length(v);
    if (!(len >= 1e-6f) || !IsFinite(len)) return {0, 1, 0};
    return v * (1.0f / len);
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace mod_rored::core
