/*
 * Checks the undo stack of zone tables: snapshots come back last in, first out, the depth stops at
 * 16, and an empty pop changes nothing. Numbered states make it visible which snapshot a pop
 * returned.
 */
#include "zones/core/zone_undo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using mod_zones::kMaxZones;
using mod_zones::ZoneRect;

// A table whose count and first zone's colour identify state `n`.
void MakeState(int n, ZoneRect* zones, int& count) {
    for (int i = 0; i < kMaxZones; ++i) zones[i] = {0, 0, 0, 0, 10, 10};
    zones[0].color = n;
    // The modulo keeps the count within the table. States 1 to 17 get their own number as count.
    count = n % (kMaxZones + 1);
}

TEST(ZoneUndo, SeventeenthPushDropsOldestAndPopsStopAtEmpty) {
    auto stack = std::make_unique<mod_zones::ZoneUndoStack>();
    *stack = {};
    ZoneRect zones[kMaxZones];
    int count = 0;
    for (int n = 1; n <= 17; ++n) {
        MakeState(n, zones, count);
        mod_zones::PushSnapshot(*stack, zones, count);
    }
    EXPECT_EQ(16, stack->depth);
    // Overwrites the live table with a state that was not pushed, so the first pop has to restore
    // 17 itself.
    MakeState(99, zones, count);
    for (int n = 17; n >= 2; --n) {
        ASSERT_TRUE(mod_zones::PopSnapshot(*stack, zones, count)) << n;
        EXPECT_EQ(n, zones[0].color);
        EXPECT_EQ(n, count);
    }
    EXPECT_FALSE(mod_zones::PopSnapshot(*stack, zones, count));
    EXPECT_EQ(2, zones[0].color);  // unchanged by the empty pop
    EXPECT_EQ(0, stack->depth);
}

TEST(ZoneUndo, RestoredCountIsClamped) {
    auto stack = std::make_unique<mod_zones::ZoneUndoStack>();
    *stack = {};
    ZoneRect zones[kMaxZones] = {};
    mod_zones::PushSnapshot(*stack, zones, 500);
    mod_zones::PushSnapshot(*stack, zones, -4);
    // Starting from 7, which is neither expected result, shows that the pop writes the count. The
    // -4 snapshot comes off first.
    int count = 7;
    ASSERT_TRUE(mod_zones::PopSnapshot(*stack, zones, count));
    EXPECT_EQ(0, count);
    ASSERT_TRUE(mod_zones::PopSnapshot(*stack, zones, count));
    EXPECT_EQ(kMaxZones, count);
}

}  // namespace
