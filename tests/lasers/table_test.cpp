// The dense laser table.
#include <gtest/gtest.h>

#include "lasers/core/laser_table.h"

namespace {

using namespace mod_wrp::core;

void* Obj(int n) { return reinterpret_cast<void*>(0x100000 + n * 0x1000); }

TEST(WrpTable, AppendUpdateAndFullTable) {
    static LaserTable t;
    t.Clear();
    for (int id = 1; id <= kMaxLasers; ++id) t.Set(id, Obj(id), DecodeLaserCodes(0, 5, 0, 0), 100);
    EXPECT_EQ(kMaxLasers, t.count);
    t.Set(1000, Obj(1), DecodeLaserCodes(0, 5, 0, 0), 100);
    EXPECT_EQ(kMaxLasers, t.count);
    EXPECT_EQ(nullptr, t.Find(1000));
    t.Set(3, Obj(3), DecodeLaserCodes(2, 1503, 0, 0), 100);
    EXPECT_EQ(kMaxLasers, t.count);
    EXPECT_EQ(15.0f, t.Find(3)->length);
}

TEST(WrpTable, MotionChangeRestartsPhaseAndObjectChangeClearsHits) {
    static LaserTable t;
    t.Clear();
    t.Set(5, Obj(1), DecodeLaserCodes(0, 5, 30, 1000), 100);
    Laser* l = t.Find(5);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(100, l->lastTime);
    l->phase = 2.0;
    l->hitActive = 1;
    l->blocker = Obj(9);
    t.Set(5, Obj(1), DecodeLaserCodes(1, 5, 30, 1000), 200);  // same motion and object
    EXPECT_EQ(2.0, l->phase);
    EXPECT_EQ(100, l->lastTime);
    EXPECT_EQ(1, l->hitActive);
    t.Set(5, Obj(1), DecodeLaserCodes(1, 5, 30, 2000), 300);  // motion changed
    EXPECT_EQ(0.0, l->phase);
    EXPECT_EQ(300, l->lastTime);
    EXPECT_EQ(1, l->hitActive);
    t.Set(5, Obj(2), DecodeLaserCodes(1, 5, 30, 2000), 400);  // object changed
    EXPECT_EQ(0, l->hitActive);
    EXPECT_EQ(nullptr, l->blocker);
    EXPECT_EQ(300, l->lastTime);
}

TEST(WrpTable, RemoveMovesLastRecordIntoTheGap) {
    static LaserTable t;
    t.Clear();
    for (int id = 1; id <= 4; ++id) t.Set(id, Obj(id), DecodeLaserCodes(0, 5, 0, 0), 0);
    t.Remove(2);
    EXPECT_EQ(3, t.count);
    EXPECT_EQ(4, t.lasers[1].id);
    EXPECT_EQ(Obj(4), t.lasers[1].object);
    EXPECT_EQ(0, t.lasers[3].id);
    EXPECT_EQ(nullptr, t.lasers[3].object);
    t.Remove(77);
    EXPECT_EQ(3, t.count);
    t.Remove(3);  // the last one
    EXPECT_EQ(2, t.count);
    EXPECT_EQ(nullptr, t.Find(3));
    t.Clear();
    EXPECT_EQ(0, t.count);
    EXPECT_EQ(nullptr, t.Find(1));
}

// The render pass finds each record again at the row it copied it from; a script call in between
// that removed a record (the last one moved into the gap) or gave a row to another id still
// leads to the record with the right id, or to none.
TEST(WrpTable, FindFromARowThatMovedStillFindsTheId) {
    static LaserTable t;
    t.Clear();
    for (int id = 1; id <= 5; ++id) t.Set(id, Obj(id), DecodeLaserCodes(0, 5, 0, 0), 0);
    EXPECT_EQ(&t.lasers[2], t.FindFrom(2, 3));
    t.Remove(2);  // id 5 moves from row 4 to row 1
    EXPECT_EQ(&t.lasers[1], t.FindFrom(4, 5));
    EXPECT_EQ(nullptr, t.FindFrom(1, 2));
    t.Set(2, Obj(9), DecodeLaserCodes(0, 5, 0, 0), 0);  // id 2 again, appended at row 4
    EXPECT_EQ(&t.lasers[4], t.FindFrom(1, 2));
    EXPECT_EQ(Obj(9), t.FindFrom(1, 2)->object);
    EXPECT_EQ(nullptr, t.FindFrom(-1, 77));
    EXPECT_EQ(nullptr, t.FindFrom(kMaxLasers, 77));
    t.Clear();
    EXPECT_EQ(nullptr, t.FindFrom(0, 1));
}

}  // namespace
