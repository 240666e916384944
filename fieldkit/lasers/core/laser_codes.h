// The packed codes of WrpSetLaser and the constant tables they index.
#pragma once
#include <cstdint>

namespace mod_wrp::core {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb g_palette[8] = {{255, 15, 15},  {15, 255, 55},  {30, 125, 255}, {15, 245, 255},
                              {255, 230, 20}, {210, 40, 255}, {255, 120, 10}, {245, 250, 255}};
// Beam half widths in metres, by width index 1..5.
constexpr float kBeamWidths[6] = {0.0f, 0.012f, 0.02f, 0.032f, 0.048f, 0.068f};
// Radians of sweep phase per second, by speed 1..5.
constexpr double kSweepOmegaPre[6] = {0.0, 0.35, 0.65, 1.05, 1.6, 2.3};

struct LaserLook {
    Rgb rgb;
    float length;        // metres, 2..100
    float width;         // half width, metres
    std::int32_t blinkMs;  // 0 or 1000..10000
    float sweepDeg;      // 0..90
    std::int32_t axis;   // 0..5
    std::int32_t motion; // 0..4
    std::int32_t speed;  // 1..5
};

// colour: palette index (else 0); sizeCode: length * 100 + width index; timeCode: blink seconds
// * 100 + sweep degrees; modeCode: motion * 1000 + speed * 10 + axis.
LaserLook DecodeLaserCodes(unsigned colour, int sizeCode, int timeCode, unsigned modeCode);

// Sweep speed in radians per second; 0.65 for a speed outside 1..5.
double SweepOmega(int speed);

}  // namespace mod_wrp::core
