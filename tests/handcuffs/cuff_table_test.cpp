// The table of cuffed peds: capacity, dense removal, identity checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "handcuffs/core/cuff_table.h"

namespace {

using namespace mod_handcuf::core;

// Made-up addresses, distinct for each i, with no ped behind them: the table may compare them but
// must not read through them. Identities are therefore passed in separately.
void* PedAt(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000000 + i * 1988)); }

class CuffTableTest : public ::testing::Test {
protected:
    CuffedPed table[kMaxCuffedPeds]{};
    int count = 0;
    PedIdentity alive{7, 0x12, 4, false};
};

// Rows 0 to 255 fill the table, so PedAt(256) is the first ped refused, and the refusal must leave
// the count alone.
TEST_F(CuffTableTest, The257thPedIsNotStored) {
    for (int i = 0; i < kMaxCuffedPeds; ++i) ASSERT_TRUE(MarkCuffed(table, count, PedAt(i), &alive));
    EXPECT_EQ(256, count);
    EXPECT_FALSE(MarkCuffed(table, count, PedAt(256), &alive));
    EXPECT_EQ(256, count);
    EXPECT_EQ(-1, FindCuffed(table, count, PedAt(256)));
    // A stored ped is still refreshed when the table is full.
    EXPECT_TRUE(MarkCuffed(table, count, PedAt(10), &alive));
    EXPECT_EQ(256, count);
}

// Removal keeps the rows dense but not in order: with peds 0, 1, 2 stored, removing 0 puts ped 2
// in row 0 and clears row 2. The changed scale shows that the whole record moves, not just the
// pointer.
TEST_F(CuffTableTest, RemovalMovesTheLastRecordIntoTheGap) {
    for (int i = 0; i < 3; ++i) MarkCuffed(table, count, PedAt(i), &alive);
    table[2].pose.scale = 1.5f;
    UnmarkCuffed(table, count, PedAt(0));
    EXPECT_EQ(2, count);
    EXPECT_EQ(PedAt(2), table[0].ped);
    EXPECT_EQ(1.5f, table[0].pose.scale);
    EXPECT_EQ(PedAt(1), table[1].ped);
    EXPECT_EQ(nullptr, table[2].ped);
    EXPECT_EQ(0, table[2].active);
    UnmarkCuffed(table, count, PedAt(99));  // not stored: nothing
    EXPECT_EQ(2, count);
    UnmarkCuffed(table, count, PedAt(1));   // the last record: just dropped
    EXPECT_EQ(1, count);
    EXPECT_EQ(PedAt(2), table[0].ped);
}

// The hint is only a guess at the row. A wrong, negative or outdated one must still lead to the
// right row through the index.
TEST_F(CuffTableTest, LookupNearARowAgreesWithTheIndex) {
    CuffIndex index;
    for (int i = 0; i < 5; ++i) MarkCuffed(table, count, PedAt(i), &alive, &index);
    struct Case {
        const char* name;
        const void* ped;
        int hint;
        int want;
    };
    // Five peds are stored, so hints 6 and 7 point at cleared rows past the count. Such a row
    // holds a null ped, which must not pass as a match for a null lookup.
    const Case cases[] = {
        {"hint holds the ped", PedAt(3), 3, 3},
        {"hint holds another ped", PedAt(3), 1, 3},
        {"hint past the count", PedAt(2), 7, 2},
        {"negative hint", PedAt(4), -1, 4},
        {"ped not stored", PedAt(9), 2, -1},
        {"null ped beside an empty row", nullptr, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, FindCuffedNear(table, count, c.ped, c.hint, &index));
    }
    // After a removal the last ped sits in the gap: its old row is past the count.
    UnmarkCuffed(table, count, PedAt(1), &index);
    // Ped 4 moved from row 4 to row 1 and the count is now 4. Row 1 is no longer ped 1's, so the
    // second lookup must not trust its hint.
    EXPECT_EQ(1, FindCuffedNear(table, count, PedAt(4), 4, &index));
    EXPECT_EQ(-1, FindCuffedNear(table, count, PedAt(1), 1, &index));
}

TEST_F(CuffTableTest, MarkingTwiceKeepsOneRecordAndItsPose) {
    ASSERT_TRUE(MarkCuffed(table, count, PedAt(0), &alive));
    const CuffPose& fresh = table[0].pose;
    EXPECT_EQ(kDefaultCuffPose.offsetX, fresh.offsetX);
    EXPECT_EQ(kDefaultCuffPose.scale, fresh.scale);
    EXPECT_EQ(1, table[0].active);
    // Differs from the default, so a second mark that reset the pose would be noticed. Marking
    // again refreshes the identity fields only.
    table[0].pose.scale = 1.7f;
    const PedIdentity changed{9, 0x13, 5, true};
    ASSERT_TRUE(MarkCuffed(table, count, PedAt(0), &changed));
    EXPECT_EQ(1, count);
    EXPECT_EQ(1.7f, table[0].pose.scale);
    EXPECT_EQ(9, table[0].model);
    EXPECT_EQ(0x13, table[0].slotTag);
    EXPECT_EQ(5, table[0].pedType);
    EXPECT_EQ(1, table[0].dead);
    // Unreadable identity: the stored record stays as it was; a new ped is refused.
    ASSERT_TRUE(MarkCuffed(table, count, PedAt(0), nullptr));
    EXPECT_EQ(9, table[0].model);
    EXPECT_FALSE(MarkCuffed(table, count, PedAt(1), nullptr));
    EXPECT_EQ(1, count);
}

TEST_F(CuffTableTest, ClearZeroesEveryRecord) {
    for (int i = 0; i < 5; ++i) MarkCuffed(table, count, PedAt(i), &alive);
    ClearCuffed(table, count);
    EXPECT_EQ(0, count);
    // Walks the whole array, not just the first count rows, so a stale pointer in a row beyond the
    // count is caught too.
    for (const CuffedPed& r : table) EXPECT_EQ(nullptr, r.ped);
}

// A record is kept only while model, slot tag and ped type all match. Death goes one way: alive to
// dead updates the record, but dead to alive means another ped has taken the slot.
TEST_F(CuffTableTest, RecheckIdentity) {
    struct Case {
        const char* name;
        bool storedDead;
        PedIdentity now;
        bool readable;
        bool keep;
        std::uint8_t deadAfter;
    };
    const Case cases[] = {
        {"same ped alive", false, {7, 0x12, 4, false}, true, true, 0},
        {"same ped died", false, {7, 0x12, 4, true}, true, true, 1},
        {"still dead", true, {7, 0x12, 4, true}, true, true, 1},
        {"dead then alive: slot reused", true, {7, 0x12, 4, false}, true, false, 1},
        {"slot tag changed", false, {7, 0x13, 4, false}, true, false, 0},
        {"model changed", false, {8, 0x12, 4, false}, true, false, 0},
        {"ped type changed", false, {7, 0x12, 5, false}, true, false, 0},
        {"unreadable", false, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CuffedPed record{};
        record.model = 7;
        record.slotTag = 0x12;
        record.pedType = 4;
        record.dead = c.storedDead;
        // An unreadable identity is passed as null and drops the record.
        EXPECT_EQ(c.keep, RecheckIdentity(record, c.readable ? &c.now : nullptr));
        // Checked for dropped records as well: a refusal leaves the stored flag as it was, so dead
        // then alive still reads 1.
        EXPECT_EQ(c.deadAfter, record.dead);
    }
}

}  // namespace
