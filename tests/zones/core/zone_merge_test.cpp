/*
 * Checks how CoalesceZones joins neighbouring zone rectangles in place. A table of small inputs
 * covers touching, contained, overlapping and misaligned pairs, and two further tests cover a full
 * table and an empty one. Each test fills a fixed array of kMaxZones entries, passes it with a
 * count that the call may lower, then compares the return value, the new count and the surviving
 * rectangles.
 */
#include "zones/core/zone_merge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mod_zones::ZoneRect;

// ZoneRect braces read type, colour, minX, minY, maxX, maxY. `merged` is the expected return
// value, and `out` lists the surviving zones in their expected order.
struct Case {
    const char* name;
    std::vector<ZoneRect> in;
    bool merged;
    std::vector<ZoneRect> out;
};

void ExpectSame(const ZoneRect& a, const ZoneRect& b, const char* name) {
    EXPECT_EQ(a.type, b.type) << name;
    EXPECT_EQ(a.color, b.color) << name;
    EXPECT_FLOAT_EQ(a.minX, b.minX) << name;
    EXPECT_FLOAT_EQ(a.minY, b.minY) << name;
    EXPECT_FLOAT_EQ(a.maxX, b.maxX) << name;
    EXPECT_FLOAT_EQ(a.maxY, b.maxY) << name;
}

// The tolerance is bracketed from both sides: with A ending at x = 10, a neighbour starting at 11
// joins, while one starting at 11.6 stays separate.
TEST(ZoneMerge, CaseTable) {
    const Case cases[] = {
        {"row touching within tolerance", {{1, 3, 0, 0, 10, 10}, {1, 3, 11, 0, 20, 10}}, true, {{1, 3, 0, 0, 20, 10}}},
        {"different colour", {{1, 3, 0, 0, 10, 10}, {1, 4, 11, 0, 20, 10}}, false,
         {{1, 3, 0, 0, 10, 10}, {1, 4, 11, 0, 20, 10}}},
        {"different type", {{0, 3, 0, 0, 10, 10}, {1, 3, 11, 0, 20, 10}}, false,
         {{0, 3, 0, 0, 10, 10}, {1, 3, 11, 0, 20, 10}}},
        {"gap beyond tolerance", {{1, 3, 0, 0, 10, 10}, {1, 3, 11.6f, 0, 20, 10}}, false,
         {{1, 3, 0, 0, 10, 10}, {1, 3, 11.6f, 0, 20, 10}}},
        {"B inside A keeps A", {{0, 0, 0, 0, 100, 100}, {0, 0, 10, 10, 20, 20}}, true, {{0, 0, 0, 0, 100, 100}}},
        {"A inside B takes B", {{0, 0, 10, 10, 20, 20}, {0, 0, 0, 0, 100, 100}}, true, {{0, 0, 0, 0, 100, 100}}},
        {"column overlapping", {{2, 4, 0, 0, 10, 10}, {2, 4, 0.5f, 8, 10.5f, 30}}, true, {{2, 4, 0, 0, 10.5f, 30}}},
        {"column below", {{2, 4, 0, 20, 10, 30}, {2, 4, 0, 0, 10, 19}}, true, {{2, 4, 0, 0, 10, 30}}},
        {"misaligned columns stay", {{2, 4, 0, 0, 10, 10}, {2, 4, 3, 10, 13, 20}}, false,
         {{2, 4, 0, 0, 10, 10}, {2, 4, 3, 10, 13, 20}}},
        {"chain of three collapses, others keep order",
         {{1, 3, 0, 0, 10, 10}, {0, 0, 500, 500, 600, 600}, {1, 3, 10, 0, 20, 10}, {1, 3, 20, 0, 30, 10},
          {2, 2, -50, -50, -40, -40}},
         true,
         {{1, 3, 0, 0, 30, 10}, {0, 0, 500, 500, 600, 600}, {2, 2, -50, -50, -40, -40}}},
    };
    for (const Case& c : cases) {
        ZoneRect zones[mod_zones::kMaxZones];
        int count = static_cast<int>(c.in.size());
        for (int i = 0; i < count; ++i) zones[i] = c.in[i];
        EXPECT_EQ(c.merged, mod_zones::CoalesceZones(zones, count)) << c.name;
        // A wrong count must stop the test here, because the next loop indexes `out` by `count`.
        ASSERT_EQ(static_cast<int>(c.out.size()), count) << c.name;
        for (int i = 0; i < count; ++i) ExpectSame(c.out[i], zones[i], c.name);
    }
}

TEST(ZoneMerge, FullTableOfAdjacentStripsBecomesOne) {
    ZoneRect zones[mod_zones::kMaxZones];
    // Strip i spans x from 10i to 10i + 10, so each shares an edge with the next. The expected
    // right edge of 640 corresponds to 64 strips.
    for (int i = 0; i < mod_zones::kMaxZones; ++i) zones[i] = {0, 1, i * 10.0f, 0, i * 10.0f + 10, 10};
    int count = mod_zones::kMaxZones;
    EXPECT_TRUE(mod_zones::CoalesceZones(zones, count));
    ASSERT_EQ(1, count);
    ExpectSame({0, 1, 0, 0, 640, 10}, zones[0], "strips");
}

TEST(ZoneMerge, EmptyTableDoesNothing) {
    ZoneRect zones[mod_zones::kMaxZones];
    int count = 0;
    EXPECT_FALSE(mod_zones::CoalesceZones(zones, count));
    EXPECT_EQ(0, count);
}

}  // namespace
