// Small 3D vector math for every module and plug-in. Vec3 has the host's vector layout (three
// floats), so host records hold it directly.
#pragma once
#include <cfloat>
#include <cmath>

namespace fk::geom {

struct Vec3 {
    float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3 operator*(float k, Vec3 a) { return a * k; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// |v| <= FLT_MAX: rejects NaN and infinity, as the host float probe does.
inline bool IsFinite(float v) { return std::fabs(v) <= FLT_MAX; }
inline bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

// Unit vector along `v`; (0, 1, 0) when `v` is not finite or shorter than `minLength`.
inline Vec3 NormalisedOrUp(Vec3 v, float minLength) {
    const float length = Length(v);
    if (!(length >= minLength) || !IsFinite(length)) return {0.0f, 1.0f, 0.0f};
    return v * (1.0f / length);
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace fk::geom
