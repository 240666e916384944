// Terminal desk registry.
#include <gtest/gtest.h>

#include "seccam/core/desks.h"

namespace {

using namespace mod_seccam::core;

// Checks a fixed table of 32 desks with camera slots 0 to 5. SetSlot takes a record on demand,
// while GetSlot only reads and answers 0 for an unknown desk, an unset slot or a bad index.
// Negative camera ids are kept as 0.
TEST(SecCamDesks, StoresNonNegativeCameraIdsPerSlot) {
    static DeskTable t;
    t.Clear();
    t.SetSlot(3, 0, 12);
    t.SetSlot(3, 5, -5);
    t.SetSlot(3, 2, 7);
    EXPECT_EQ(12, t.GetSlot(3, 0));
    EXPECT_EQ(0, t.GetSlot(3, 5));
    EXPECT_EQ(7, t.GetSlot(3, 2));
    EXPECT_EQ(0, t.GetSlot(3, 1));
    EXPECT_EQ(0, t.GetSlot(4, 0));
    EXPECT_EQ(nullptr, t.Find(4, false));  // the getter never creates
}

TEST(SecCamDesks, IgnoresBadDeskIdsAndIndexes) {
    static DeskTable t;
    t.Clear();
    for (const int index : {-1, 6, 1 << 30, -2147483647 - 1}) {
        t.SetSlot(1, index, 9);
        EXPECT_EQ(0, t.GetSlot(1, index));
    }
    // A rejected index must not use up a desk record either.
    EXPECT_EQ(nullptr, t.Find(1, false));
    t.SetSlot(0, 0, 9);
    t.SetSlot(-4, 0, 9);
    EXPECT_EQ(0, t.GetSlot(0, 0));
    EXPECT_EQ(0, t.GetSlot(-4, 0));
}

TEST(SecCamDesks, ThirtyThirdDeskIsNotStoredAndFreedRecordIsReused) {
    static DeskTable t;
    t.Clear();
    for (int id = 1; id <= kMaxDesks; ++id) t.SetSlot(id, 0, id * 10);
    t.SetSlot(kMaxDesks + 1, 0, 5);
    EXPECT_EQ(0, t.GetSlot(kMaxDesks + 1, 0));
    EXPECT_EQ(320, t.GetSlot(32, 0));
    // All 32 records are taken, so desk 99 can only land in the one freed here.
    t.desks[4].used = 0;
    t.SetSlot(99, 1, 4);
    EXPECT_EQ(&t.desks[4], t.Find(99, false));
    EXPECT_EQ(0, t.GetSlot(99, 0));  // slots zeroed when the record is taken
    EXPECT_EQ(4, t.GetSlot(99, 1));
}

}  // namespace
