// A ped touching a stored beam segment.
#include <gtest/gtest.h>

#include <limits>

#include "lasers/core/crossing.h"

namespace {

using namespace mod_wrp::core;

TEST(WrpCrossing, HeightBandAroundThePedOrigin) {
    // Horizontal beam through the ped's x, y at various heights relative to the origin z = 10.
    const struct {
        float dz;
        bool hit;
    } rows[] = {{0.0f, true}, {-1.0f, true}, {-1.05f, true}, {-1.1f, false}, {0.92f, true}, {0.95f, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.hit, SegmentTouchesPed({-5, 3, 10 + row.dz}, {5, 3, 10 + row.dz}, 0.02f, {0, 3, 10})) << row.dz;
    }
}

TEST(WrpCrossing, HorizontalReachIsWidthPlusBodyRadius) {
    const float w = 0.048f;
    EXPECT_TRUE(SegmentTouchesPed({-5, 0, 1}, {5, 0, 1}, w, {0, 0.5f, 1}));
    EXPECT_FALSE(SegmentTouchesPed({-5, 0, 1}, {5, 0, 1}, w, {0, 0.51f, 1}));
    // Beyond the segment's end the distance is measured to the end point.
    EXPECT_TRUE(SegmentTouchesPed({-5, 0, 1}, {5, 0, 1}, w, {5.4f, 0, 1}));
    EXPECT_FALSE(SegmentTouchesPed({-5, 0, 1}, {5, 0, 1}, w, {5.6f, 0, 1}));
}

TEST(WrpCrossing, SlopedBeamCountsOnlyWhereItIsInsideTheBand) {
    // Beam from (0,0,5) down to (10,0,0): inside the band of a ped at z = 1 only for x in 6.16..8.1.
    EXPECT_TRUE(SegmentTouchesPed({0, 0, 5}, {10, 0, 0}, 0.02f, {7, 0, 1}));
    EXPECT_FALSE(SegmentTouchesPed({0, 0, 5}, {10, 0, 0}, 0.02f, {2, 0, 1}));
    EXPECT_TRUE(SegmentTouchesPed({0, 0, 5}, {10, 0, 0}, 0.02f, {5.8f, 0, 1}));  // 0.36 m from the band's start
    // Vertical beam straight through the ped.
    EXPECT_TRUE(SegmentTouchesPed({3, 3, -10}, {3, 3, 10}, 0.02f, {3.2f, 3, 0}));
    // Beam entirely above the ped.
    EXPECT_FALSE(SegmentTouchesPed({0, 0, 5}, {10, 0, 5}, 0.02f, {5, 0, 0}));
}

TEST(WrpCrossing, DegenerateAndNonFiniteInputsNeverHit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(SegmentTouchesPed({1, 1, 1}, {1, 1, 1.001f}, 0.02f, {1, 1, 1}));
    EXPECT_FALSE(SegmentTouchesPed({-5, 0, 1}, {5, 0, 1}, 0.02f, {nan, 0, 1}));
    EXPECT_FALSE(SegmentTouchesPed({-5, 0, nan}, {5, 0, 1}, 0.02f, {0, 0, 1}));
}

}  // namespace
