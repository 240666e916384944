// Colour and number helpers of the procedural bar images (channels as floats, BGRA output).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zones/core/zone_palette.h"

namespace mod_zones::bar_pixels {

constexpr float kTwoPi = 6.28318530717959f;

struct Rgb {
    float r, g, b;
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return v > 0 ? (v > 1 ? 1 : v) : 0; }
inline double Frac(double v) { return v - std::floor(v); }
inline Rgb ToRgb(ZoneColor c) { return {float(c.r), float(c.g), float(c.b)}; }
inline Rgb Mix(Rgb a, Rgb b, float m) { return {a.r + (b.r - a.r) * m, a.g + (b.g - a.g) * m, a.b + (b.b - a.b) * m}; }
inline Rgb Add(Rgb c, float r, float g, float b) {
    return {std::min(c.r + r, 255.0f), std::min(c.g + g, 255.0f), std::min(c.b + b, 255.0f)};
}
inline float Triangle(float f) { return f < 0.5f ? 2 * f : 2 * (1 - f); }

// Clockwise angle from the top as a fraction of a turn.
inline float ClockwiseTurn(float x, float y) {
    float a = std::atan2(x, -y);
    if (a < 0) a += kTwoPi;
    return a / kTwoPi;
}

inline void Store(std::uint8_t* px, Rgb c, float alpha) {
    px[0] = std::uint8_t(Clamp(c.b + 0.5f, 0, 255));
    px[1] = std::uint8_t(Clamp(c.g + 0.5f, 0, 255));
    px[2] = std::uint8_t(Clamp(c.r + 0.5f, 0, 255));
    px[3] = std::uint8_t(Clamp(alpha * 255 + 0.5f, 0, 255));
}

}  // namespace mod_zones::bar_pixels
