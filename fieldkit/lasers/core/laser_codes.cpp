/*
 * Unpacks the decimal fields of a laser's packed integers into a LaserLook. Parts out of range are
 * clamped or replaced by a default, so a bad code still gives a usable beam.
 */
#include "lasers/core/laser_codes.h"

namespace mod_wrp::core {

namespace {

float LengthOf(int sizeCode) {
    // 1203 gives 12 m here and width index 3 (0.032 m) below.
    if (sizeCode <= 199) return 2.0f;
    if (sizeCode > 10099) return 100.0f;
    return static_cast<float>(sizeCode / 100);
}

int WidthIndexOf(int sizeCode) {
    const int index = sizeCode % 100;
    if (index <= 0) return 1;
    return index > 5 ? 5 : index;
}

int BlinkSecondsOf(int timeCode) {
    // Division truncates towards zero, so -99..-1 would give 0 as well; 345 means 3 seconds and 45
    // degrees.
    if (timeCode < -99) return 0;
    if (timeCode > 1099) return 10;
    return timeCode / 100;
}

float SweepDegOf(int timeCode) {
    const int deg = timeCode % 100;
    if (deg < 0) return 0.0f;
    return static_cast<float>(deg > 90 ? 90 : deg);
}

}  // namespace

double SweepOmega(int speed) { return speed >= 1 && speed <= 5 ? kSweepOmegaPre[speed] : 0.65; }

LaserLook DecodeLaserCodes(unsigned colour, int sizeCode, int timeCode, unsigned modeCode) {
    LaserLook look{};
    look.rgb = g_palette[colour < 8 ? colour : 0];
    look.length = LengthOf(sizeCode);
    look.width = kBeamWidths[WidthIndexOf(sizeCode)];
    look.blinkMs = 1000 * BlinkSecondsOf(timeCode);
    look.sweepDeg = SweepDegOf(timeCode);
    // Codes 0..9 hold an axis alone, with default speed and motion.
    if (modeCode <= 9) {
        look.axis = modeCode < 6 ? static_cast<int>(modeCode) : 0;
        look.speed = 2;
        look.motion = 0;
    } else {
        const unsigned axis = modeCode % 10;
        // 3042 splits into motion 3, speed 4, axis 2.
        const unsigned speed = (modeCode / 10) % 100;
        look.axis = axis < 6 ? static_cast<int>(axis) : 0;
        look.speed = speed >= 1 && speed <= 5 ? static_cast<int>(speed) : 2;
        look.motion = modeCode <= 4999 ? static_cast<int>(modeCode / 1000) : 0;
    }
    return look;
}

}  // namespace mod_wrp::core
