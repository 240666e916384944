// Bar fill animation: the per-bar frame values and the per-pixel colour change.
#pragma once
#include <cstdint>

namespace mod_zones {

struct BarAnimFrame {
    float pulse;  // 0.5 + 0.5 sin(4.2 t)
    float beat;   // two heartbeat windows per 1 / 1.15 s
    float sweep;  // (0.65 t mod 1.5) - 0.25
    float scan;   // triangle wave of 0.95 t, period 2
    float time;   // t
    bool glitchOn;
    int glitchLine;
};

BarAnimFrame MakeBarAnimFrame(double t);

// Heartbeat window value at t seconds (shared by the frame and the flat styles' colour).
float HeartbeatAt(double t);

// Changes a pixel colour (channels as floats, results clamped to 0..255). `u` is the position
// along the bar, `x` and `y` the pixel's fractions across the image, `row` its pixel row.
void ApplyBarAnimPixel(int anim, const BarAnimFrame& frame, int row, float u, float x, float y, float& r, float& g,
                       float& b);

// The waves of the plasma and fire animations that depend on x or y alone, so that an image works
// them out once per column and row: sin(14 x - 5 t), sin(18 x + 9 t) and cos(11 y - 7.5 t).
float PlasmaColumnWave(const BarAnimFrame& frame, float x);
float FireColumnWave(const BarAnimFrame& frame, float x);
float FireRowWave(const BarAnimFrame& frame, float y);

// The waves at one pixel (those `anim` does not use are ignored).
struct BarAnimWaves {
    float plasmaX, fireX, fireY;
};

// ApplyBarAnimPixel with the pixel's waves given; the same colour.
void ApplyBarAnimPixel(int anim, const BarAnimFrame& frame, int row, float u, float x, float y,
                       const BarAnimWaves& waves, float& r, float& g, float& b);

// The frame values `anim` reads, bit for bit: two frames with equal inputs change every pixel alike.
struct BarAnimTimeInputs {
    std::uint32_t valueBits = 0;
    int glitchLine = -1;  // -1 while the glitch is off
    bool operator==(const BarAnimTimeInputs&) const = default;
};
BarAnimTimeInputs AnimTimeInputs(int anim, const BarAnimFrame& frame);

// `anim` reads the pixel's row or its place across the image, not only its colour and its
// position along the fill.
bool AnimReadsPixelPlace(int anim);

}  // namespace mod_zones
