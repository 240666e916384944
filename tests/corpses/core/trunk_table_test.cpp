// Trunk records: adding, refusing, slots, removal and look-ups.
#include "corpses/core/trunk_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace mod_rored::core {
namespace {

// The tests use only the addresses of these ints to stand for bodies and a vehicle. Sixteen
// elements cover index 15, the highest one looked up below.
int g_bodies[16];
int g_vehicle;

class TrunkTable : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<TrunkTables>();
        // Starts each test from empty tables, so counts and slot numbers can be checked as
        // absolute values.
        t->Clear();
    }
    std::unique_ptr<TrunkTables> t;
};

TEST_F(TrunkTable, CarTakesThreePlacedAndOneHiddenThenRefuses) {
    const CargoLayout car = LayoutOfClass(kCargoCar);
    // A placed body's result is its slot number. The first three bodies get 0, 1 and 2, the fourth
    // is kept without a place, and the fifth is refused, which leaves the count at 4.
    EXPECT_EQ(0, t->Add(3, &g_vehicle, 11, &g_bodies[0], 1, nullptr, car).result);
    EXPECT_EQ(1, t->Add(3, &g_vehicle, 12, &g_bodies[1], 1, nullptr, car).result);
    EXPECT_EQ(2, t->Add(3, &g_vehicle, 13, &g_bodies[2], 1, nullptr, car).result);
    EXPECT_EQ(kStoredWithoutSlot, t->Add(3, &g_vehicle, 14, &g_bodies[3], 1, nullptr, car).result);
    EXPECT_EQ(kRefused, t->Add(3, &g_vehicle, 15, &g_bodies[4], 1, nullptr, car).result);
    EXPECT_EQ(4, t->Count(3));
    EXPECT_EQ(4, t->totalCorpses);
    // The active list holds trunk ids, not bodies, so trunk 3 appears once for its four records.
    EXPECT_EQ(1, t->activeCount);
    EXPECT_EQ(3, t->activeIds[0]);
}

TEST_F(TrunkTable, SameActorTwiceKeepsOneRecordAndReportsReplacedBody) {
    const CargoLayout van = LayoutOfClass(kCargoVan);
    t->Add(9, &g_vehicle, 5, &g_bodies[0], 1, nullptr, van);
    // The same body again is no replacement, so the reported pointer is null. A different body for
    // actor 5 reports the old pointer, and the record keeps slot 0.
    const auto again = t->Add(9, &g_vehicle, 5, &g_bodies[0], 1, nullptr, van);
    EXPECT_EQ(0, again.result);
    EXPECT_EQ(nullptr, again.replacedCorpse);
    const auto other = t->Add(9, &g_vehicle, 5, &g_bodies[1], 1, nullptr, van);
    EXPECT_EQ(0, other.result);
    EXPECT_EQ(&g_bodies[0], other.replacedCorpse);
    EXPECT_EQ(1, t->Count(9));
    EXPECT_EQ(&g_bodies[1], t->trunks[9].records[0].corpse);
}

TEST_F(TrunkTable, RefusalsChangeNothing) {
    const CargoLayout car = LayoutOfClass(kCargoCar);
    struct Case {
        int trunkId, actorId;
        CargoLayout cargo;
    } cases[] = {{0, 1, car}, {201, 1, car}, {-3, 1, car}, {5, 0, car}, {5, -1, car}, {5, 1, {0, 0}}};
    // Trunk ids must lie in 1 to 200, actor ids must be positive, and a layout of {0, 0} has room
    // for nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(kRefused, t->Add(c.trunkId, &g_vehicle, c.actorId, &g_bodies[0], 1, nullptr, c.cargo).result);
    }
    EXPECT_EQ(0, t->totalCorpses);
    EXPECT_EQ(0, t->activeCount);
}

TEST_F(TrunkTable, RemovalClosesTheGapAndFreesTheSlot) {
    const CargoLayout car = LayoutOfClass(kCargoCar);
    for (int i = 0; i < 3; ++i) t->Add(2, &g_vehicle, 20 + i, &g_bodies[i], 1, nullptr, car);
    // The argument is a record index, not an actor id: index 1 is actor 21, so actor 22 moves down
    // from index 2.
    t->RemoveAt(2, 1);
    EXPECT_EQ(2, t->Count(2));
    EXPECT_EQ(22, t->trunks[2].records[1].actorId);
    EXPECT_STREQ("Skin 1 (#22)", t->trunks[2].names[1].label);  // the names move with their record
    EXPECT_EQ(22, t->ActorAt(2, 1));
    // Slot and record index differ from here on: actor 30 gets slot 1 but is appended as record 2.
    EXPECT_EQ(1, t->Add(2, &g_vehicle, 30, &g_bodies[5], 1, nullptr, car).result);  // slot 1 is free again
    EXPECT_STREQ("Skin 1 (#30)", t->trunks[2].names[2].displayName);
    t->RemoveAt(2, 7);
    t->RemoveAt(0, 0);
    EXPECT_EQ(3, t->Count(2));
}

TEST_F(TrunkTable, LookupsAndNames) {
    const CargoLayout truck = LayoutOfClass(kCargoTruck);
    t->Add(8, &g_vehicle, 4, &g_bodies[0], 77, "", truck);
    t->Add(6, &g_vehicle, 4, &g_bodies[1], 77, "Marco", truck);
    t->Add(6, &g_vehicle, 9, &g_bodies[2], 12, "A name that is much longer than thirty-one characters", truck);
    // Actor 4 is in trunks 8 and 6; the lower id wins although trunk 8 was filled first.
    EXPECT_EQ(6, t->TrunkOfActor(4));
    EXPECT_EQ(0, t->TrunkOfActor(0));
    EXPECT_EQ(0, t->TrunkOfActor(99));
    EXPECT_EQ(9, t->LastActor(6));
    EXPECT_EQ(0, t->LastActor(7));
    EXPECT_EQ(0, t->LastActor(300));
    // An index outside the list is clamped: -5 gives the first record and 50 the last. An empty
    // trunk still answers 0.
    EXPECT_EQ(4, t->ActorAt(6, -5));
    EXPECT_EQ(9, t->ActorAt(6, 50));
    EXPECT_EQ(0, t->ActorAt(7, 0));
    EXPECT_STREQ("Skin 77 (#4)", t->trunks[8].names[0].displayName);
    EXPECT_STREQ("Marco", t->trunks[6].names[0].label);
    EXPECT_STREQ("A name that is much longer than", t->trunks[6].names[1].displayName);
    EXPECT_EQ(31u, std::strlen(t->trunks[6].names[1].label));
    EXPECT_EQ(3, t->totalCorpses);
    EXPECT_EQ(2, t->activeCount);
    // Active ids are kept in ascending order, not in the order in which the trunks were filled.
    EXPECT_EQ(6, t->activeIds[0]);
    EXPECT_EQ(8, t->activeIds[1]);
}

TEST_F(TrunkTable, StoredCorpseIndexFollowsAddsRepointsRemovalsAndClears) {
    const CargoLayout van = LayoutOfClass(kCargoVan);
    t->Add(200, &g_vehicle, 1, &g_bodies[5], 1, nullptr, van);
    t->Add(1, &g_vehicle, 2, &g_bodies[2], 1, nullptr, van);
    t->Add(1, &g_vehicle, 3, &g_bodies[9], 1, nullptr, van);
    t->Add(1, &g_vehicle, 2, &g_bodies[7], 1, nullptr, van);  // actor 2 now holds body 7
    t->RemoveAt(1, t->FindActor(1, 3));
    struct Case {
        int body;
        bool held;
    } cases[] = {{5, true}, {7, true}, {2, false}, {9, false}, {0, false}, {15, false}};
    // Body 2 lost its record when actor 2 was given body 7, and body 9 when actor 3 was removed;
    // bodies 0 and 15 were never added.
    for (const Case& c : cases) EXPECT_EQ(c.held, t->HoldsCorpse(&g_bodies[c.body])) << c.body;
    EXPECT_FALSE(t->HoldsCorpse(nullptr));
    t->Clear();
    EXPECT_FALSE(t->HoldsCorpse(&g_bodies[5]));
}

}  // namespace
}  // namespace mod_rored::core
