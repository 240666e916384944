// The index of the cuffed-ped table stays in step with the table: rows moved by a removal,
// peds unmarked and marked again, a cleared table, and long mixed sequences.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "handcuffs/core/cuff_table.h"

namespace {

using namespace mod_handcuf::core;

void* PedAt(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000000 + i * 1988)); }

class CuffIndexTest : public ::testing::Test {
protected:
    // Every ped found through the index sits where a scan of the table finds it.
    void ExpectIndexMatchesScan(int peds) {
        for (int i = 0; i < peds; ++i) {
            ASSERT_EQ(FindCuffed(table, count, PedAt(i)), FindCuffed(table, count, PedAt(i), &index)) << "ped " << i;
        }
    }

    CuffedPed table[kMaxCuffedPeds]{};
    int count = 0;
    CuffIndex index;
    PedIdentity alive{7, 0x12, 4, false};
};

TEST_F(CuffIndexTest, RemovalMovesTheLastRowAndTheIndexFollows) {
    for (int i = 0; i < 3; ++i) MarkCuffed(table, count, PedAt(i), &alive, &index);
    UnmarkCuffed(table, count, PedAt(0), &index);
    EXPECT_EQ(-1, FindCuffed(table, count, PedAt(0), &index));
    EXPECT_EQ(0, FindCuffed(table, count, PedAt(2), &index));  // the former last record
    EXPECT_EQ(1, FindCuffed(table, count, PedAt(1), &index));
}

TEST_F(CuffIndexTest, AReusedPedIsFoundAtItsNewRow) {
    for (int i = 0; i < 4; ++i) MarkCuffed(table, count, PedAt(i), &alive, &index);
    RemoveCuffedAt(table, count, 1, &index);  // the identity check of the skeleton update
    ASSERT_EQ(-1, FindCuffed(table, count, PedAt(1), &index));
    ASSERT_TRUE(MarkCuffed(table, count, PedAt(1), &alive, &index));
    EXPECT_EQ(3, FindCuffed(table, count, PedAt(1), &index));
    EXPECT_EQ(1, FindCuffed(table, count, PedAt(3), &index));
    ExpectIndexMatchesScan(8);
}

TEST_F(CuffIndexTest, ClearForgetsEveryPed) {
    for (int i = 0; i < kMaxCuffedPeds; ++i) MarkCuffed(table, count, PedAt(i), &alive, &index);
    ClearCuffed(table, count, &index);
    EXPECT_EQ(-1, FindCuffed(table, count, PedAt(0), &index));
    EXPECT_EQ(-1, FindCuffed(table, count, PedAt(255), &index));
    ASSERT_TRUE(MarkCuffed(table, count, PedAt(255), &alive, &index));
    EXPECT_EQ(0, FindCuffed(table, count, PedAt(255), &index));
}

TEST_F(CuffIndexTest, MixedMarksAndRemovalsOnAFullTableAgreeWithAScan) {
    std::mt19937 random(12345);
    for (int step = 0; step < 20000; ++step) {
        const int ped = static_cast<int>(random() % 400);
        if (random() % 3 == 0) {
            UnmarkCuffed(table, count, PedAt(ped), &index);
        } else {
            MarkCuffed(table, count, PedAt(ped), &alive, &index);
        }
        if (step % 500 == 0) ExpectIndexMatchesScan(400);
    }
    ExpectIndexMatchesScan(400);
    EXPECT_GT(count, 200);  // the table ran full most of the time
}

}  // namespace
