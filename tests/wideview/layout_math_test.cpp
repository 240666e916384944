/*
 * Table-driven checks of two pure layout helpers, a banded fill percentage and an option index
 * that wraps at both ends.
 */
#include <gtest/gtest.h>

#include "core/layout_math.h"

namespace {

struct GaugeCase {
    float value, fill;
};

// The fills follow -v below zero, v / 2 up to 200, (v - 200) / 7.5 up to 950, then (v - 950) /
// 5.5, capped at 100.
const GaugeCase kGauge[] = {
    {-1000.0f, 100.0f}, {-100.0f, 100.0f}, {-99.0f, 99.0f}, {-50.0f, 50.0f}, {0.0f, 0.0f},
    {100.0f, 50.0f},    {200.0f, 100.0f},  {201.0f, 0.13333334f}, {575.0f, 50.0f},
    {950.0f, 100.0f},   {951.0f, 0.18181819f}, {1499.0f, 99.81818f}, {1500.0f, 100.0f},
    {9000.0f, 100.0f},
};

TEST(GaugeFill, MapsEachBandAndItsBreakpoints) {
    for (const auto& c : kGauge) {
        EXPECT_NEAR(c.fill, wideview::GaugeFill(c.value), 1e-4) << "v = " << c.value;
    }
}

struct WrapCase {
    int option, step, last, expected;
};

// The last option is inclusive, so 2 + 1 in 0..3 stays 3.
const WrapCase kWraps[] = {
    {0, 1, 2, 1}, {2, 1, 2, 0}, {0, -1, 2, 2}, {1, -1, 2, 0},
    {3, 1, 3, 0}, {0, -1, 3, 3}, {2, 1, 3, 3}, {1, 0, 3, 1},
};

TEST(WrapOption, WrapsBothWays) {
    for (const auto& c : kWraps) {
        EXPECT_EQ(c.expected, wideview::WrapOption(c.option, c.step, c.last))
            << c.option << " + " << c.step << " in 0.." << c.last;
    }
}

}  // namespace
