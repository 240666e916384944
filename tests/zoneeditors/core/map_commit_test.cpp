/*
 * Checks the edits that change a zone table: painting a rectangle, flipping a zone's type and
 * deleting a zone. The tests pass a table through Ref() and read back its zones, count and undo
 * depth. Later entries lie on top of earlier ones, so array order matters. The undo depth tells an
 * accepted edit, which adds a snapshot, from a refused one, which adds none.
 */
#include "zones/editors/core/map_commit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace mod_zones;

struct Table {
    ZoneRect zones[kMaxZones] = {};
    int count = 0;
    std::unique_ptr<ZoneUndoStack> undo = std::make_unique<ZoneUndoStack>();
    // The result refers to this Table's own array, counter and undo stack, so edits show in the
    // fields at once and it must not outlive the Table.
    ZoneTableRef Ref() { return {zones, count, *undo}; }
};

TEST(MapCommit, SafeAcrossDangerLeavesFourRemnantsAndSafeOnTop) {
    Table t;
    t.zones[0] = {kZoneDanger, 0, 0, 0, 100, 100};
    t.count = 1;
    // The x pair is given backwards, 60 then 30, and is stored as 30 to 60. The strips above and
    // below keep the full width; the left and right pieces span only y 40 to 70.
    ASSERT_EQ(CommitPaintedRect(t.Ref(), {kZoneSafe, 3, 60, 40, 30, 70}), CommitResult::kCommitted);
    ASSERT_EQ(t.count, 5);
    const ZoneRect expected[5] = {{0, 0, 0, 70, 100, 100},
                                  {0, 0, 0, 0, 100, 40},
                                  {0, 0, 0, 40, 30, 70},
                                  {0, 0, 60, 40, 100, 70},
                                  {1, 3, 30, 40, 60, 70}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.zones[i].type, expected[i].type) << i;
        EXPECT_FLOAT_EQ(t.zones[i].minX, expected[i].minX) << i;
        EXPECT_FLOAT_EQ(t.zones[i].minY, expected[i].minY) << i;
        EXPECT_FLOAT_EQ(t.zones[i].maxX, expected[i].maxX) << i;
        EXPECT_FLOAT_EQ(t.zones[i].maxY, expected[i].maxY) << i;
    }
    EXPECT_EQ(t.undo->depth, 1);
}

TEST(MapCommit, SliversThinnerThanFiveVanish) {
    Table t;
    t.zones[0] = {kZoneDanger, 0, 0, 0, 100, 100};
    t.count = 1;
    // The paint overhangs top and bottom and leaves only 3-unit strips at x 0 to 3 and 97 to 100.
    ASSERT_EQ(CommitPaintedRect(t.Ref(), {kZoneSafe, 3, 3, -10, 97, 110}), CommitResult::kCommitted);
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.zones[0].type, kZoneSafe);
}

TEST(MapCommit, RefusalsTakeNoSnapshot) {
    Table t;
    t.zones[0] = {kZoneSafe, 3, 0, 0, 100, 100};
    t.count = 1;
    EXPECT_EQ(CommitPaintedRect(t.Ref(), {kZoneSafe, 3, 10, 10, 40, 40}), CommitResult::kContained);
    // A width of 14 is refused although the height is 100.
    EXPECT_EQ(CommitPaintedRect(t.Ref(), {kZoneSafe, 3, 200, 200, 214, 300}), CommitResult::kTooSmall);
    EXPECT_EQ(t.undo->depth, 0);
    EXPECT_EQ(t.count, 1);
}

TEST(MapCommit, TouchingSameTypeRectanglesMerge) {
    Table t;
    ASSERT_EQ(CommitPaintedRect(t.Ref(), {kZoneHealer, 4, 0, 0, 50, 50}), CommitResult::kCommitted);
    ASSERT_EQ(CommitPaintedRect(t.Ref(), {kZoneHealer, 4, 50, 0, 100, 50}), CommitResult::kCommitted);
    // Both share the edge x = 50 and the same y span, so one rectangle from 0 to 100 covers them
    // exactly.
    ASSERT_EQ(t.count, 1);
    EXPECT_FLOAT_EQ(t.zones[0].maxX, 100);
}

// A commit whose remnants and new zone would not fit the table is refused whole: nothing is
// dropped, no snapshot is taken.
TEST(MapCommit, CommitBeyondTheTableIsRefused) {
    Table t;
    for (int i = 0; i < kMaxZones; ++i) t.zones[i] = {i % 3, i % 12, i * 40.0f - 2800, 0, i * 40.0f - 2770, 30};
    t.count = kMaxZones;
    const ZoneRect before = t.zones[kMaxZones - 1];
    // The new square overlaps nothing and needs just one slot: 64 + 1 > 64.
    EXPECT_EQ(CommitPaintedRect(t.Ref(), {0, 0, -2000, 500, -1900, 600}), CommitResult::kTableFull);
    EXPECT_EQ(t.count, kMaxZones);
    EXPECT_EQ(t.undo->depth, 0);
    EXPECT_FLOAT_EQ(t.zones[kMaxZones - 1].minX, before.minX);
    // 63 zones plus a new one fits; one remnant too many does not.
    t.count = kMaxZones - 1;
    EXPECT_EQ(CommitPaintedRect(t.Ref(), {0, 0, -2000, 500, -1900, 600}), CommitResult::kCommitted);
    EXPECT_EQ(t.count, kMaxZones);
    t.count = kMaxZones - 2;
    // Cutting the middle of zone 0 makes four remnants: 61 + 4 + 1 > 64.
    t.zones[0] = {kZoneDanger, 0, -2900, -2900, -2700, -2700};
    EXPECT_EQ(CommitPaintedRect(t.Ref(), {1, 3, -2850, -2850, -2750, -2750}), CommitResult::kTableFull);
    EXPECT_EQ(t.count, kMaxZones - 2);
}

TEST(MapCommit, DeleteAndFlipTakeTheTopZone) {
    Table t;
    t.zones[0] = {kZoneDanger, 0, 0, 0, 100, 100};
    t.zones[1] = {kZoneSafe, 7, 20, 20, 40, 40};
    t.count = 2;
    ASSERT_TRUE(FlipZoneTypeAt(t.Ref(), 30, 30));
    EXPECT_EQ(t.zones[1].type, kZoneHealer);
    EXPECT_EQ(t.zones[1].color, 7);  // a custom colour stays
    ASSERT_TRUE(FlipZoneTypeAt(t.Ref(), 5, 5));
    EXPECT_EQ(t.zones[0].type, kZoneSafe);
    EXPECT_EQ(t.zones[0].color, 3);  // RED -> GREEN
    // (20, 20) is the top zone's corner, so the border counts as inside. Had the lower zone been
    // deleted, a healer would remain.
    ASSERT_TRUE(DeleteZoneAt(t.Ref(), 20, 20));
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.zones[0].type, kZoneSafe);
    EXPECT_FALSE(DeleteZoneAt(t.Ref(), 500, 500));
    EXPECT_EQ(t.undo->depth, 3);
}

}  // namespace
