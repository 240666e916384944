// Decoding of the packed WrpSetLaser codes.
#include <gtest/gtest.h>

#include "lasers/core/laser_codes.h"

namespace {

using namespace mod_wrp::core;

// Codes 9 and 0xFFFFFFFF lie outside the palette and fall back to red, 255, 15, 15; codes 7 and 2
// select entries of their own.
TEST(WrpCodes, ColourPicksPaletteEntryElseRed) {
    EXPECT_EQ(255, DecodeLaserCodes(9, 5, 0, 0).rgb.r);
    EXPECT_EQ(15, DecodeLaserCodes(9, 5, 0, 0).rgb.g);
    EXPECT_EQ(15, DecodeLaserCodes(0xFFFFFFFFu, 5, 0, 0).rgb.b);
    const Rgb c = DecodeLaserCodes(7, 5, 0, 0).rgb;
    EXPECT_EQ(245, c.r);
    EXPECT_EQ(250, c.g);
    EXPECT_EQ(255, c.b);
    EXPECT_EQ(125, DecodeLaserCodes(2, 5, 0, 0).rgb.g);
}

// The hundreds give the length, held between 2 and 100, and the last two digits select the width.
// 1503 splits into 15 and 03: length 15, width 0.032. 20000 would be 200 and is capped at 100.
// Endings without a width of their own, such as 05 or 99, give 0.068.
TEST(WrpCodes, SizeCodeGivesLengthAndWidth) {
    const struct {
        int code;
        float length, width;
    } rows[] = {
        {5, 2.0f, 0.068f},     {199, 2.0f, 0.068f},   {200, 2.0f, 0.012f},  {1503, 15.0f, 0.032f},
        {20000, 100.0f, 0.012f}, {10099, 100.0f, 0.068f}, {10100, 100.0f, 0.012f}, {-250, 2.0f, 0.012f},
        {702, 7.0f, 0.02f},    {99, 2.0f, 0.068f},
    };
    for (const auto& row : rows) {
        const LaserLook look = DecodeLaserCodes(0, row.code, 0, 0);
        EXPECT_EQ(row.length, look.length) << row.code;
        EXPECT_EQ(row.width, look.width) << row.code;
    }
}

// Hundreds are blink seconds, capped at 10, and the last two digits are sweep degrees: 230 is 2000
// ms and 30 degrees. Negative codes switch both off.
TEST(WrpCodes, TimeCodeGivesBlinkAndSweep) {
    const struct {
        int code;
        int blinkMs;
        float sweep;
    } rows[] = {
        {230, 2000, 30.0f}, {1500, 10000, 0.0f}, {0, 0, 0.0f},      {95, 0, 90.0f},   {-50, 0, 0.0f},
        {-150, 0, 0.0f},   {1099, 10000, 90.0f}, {1045, 10000, 45.0f}, {199, 1000, 90.0f},
    };
    for (const auto& row : rows) {
        const LaserLook look = DecodeLaserCodes(0, 5, row.code, 0);
        EXPECT_EQ(row.blinkMs, look.blinkMs) << row.code;
        EXPECT_EQ(row.sweep, look.sweepDeg) << row.code;
    }
}

// Thousands give motion, tens speed, ones axis: 2034 is 2, 3, 4. Digits out of range fall back
// separately, to motion 0, speed 2 and axis 0, so 4999 keeps motion 4.
TEST(WrpCodes, ModeCodeGivesMotionSpeedAndAxis) {
    const struct {
        unsigned code;
        int motion, speed, axis;
    } rows[] = {
        {2034, 2, 3, 4}, {7, 0, 2, 0},     {5, 0, 2, 5},        {10, 0, 1, 0},     {4999, 4, 2, 0},
        {5012, 0, 1, 2}, {1000, 1, 2, 0},  {3051, 3, 5, 1},     {0xFFFFFFFFu, 0, 2, 5},
    };
    for (const auto& row : rows) {
        const LaserLook look = DecodeLaserCodes(0, 5, 0, row.code);
        EXPECT_EQ(row.motion, look.motion) << row.code;
        EXPECT_EQ(row.speed, look.speed) << row.code;
        EXPECT_EQ(row.axis, look.axis) << row.code;
    }
}

TEST(WrpCodes, SweepOmegaBySpeed) {
    EXPECT_EQ(0.35, SweepOmega(1));
    EXPECT_EQ(2.3, SweepOmega(5));
    // Speeds on either side of 1 to 5 share one fallback rate.
    EXPECT_EQ(0.65, SweepOmega(0));
    EXPECT_EQ(0.65, SweepOmega(6));
}

}  // namespace
