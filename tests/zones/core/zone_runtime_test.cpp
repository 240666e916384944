/*
 * Exercises the zone runtime state without a host: how pending flag bits turn into action codes,
 * and what switching the runtime or the goal clears. The switching tests start from a deliberately
 * dirty state, make one change, and run a shared check that the effects are gone. What differs
 * between the switches, such as grace time and poll tick, is asserted in each test.
 */
#include "zones/core/zone_runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace mod_zones;

// Bit order is not priority order: 0x0004 (code 3) comes out first, and 0x8000 (code 14) comes
// before 0x0200 (code 8). Each call clears the bit it reports, so fourteen calls drain every bit
// that has a code.
TEST(ZoneRuntime, PollTakesOneCodePerCallInPriorityOrder) {
    ZoneRuntime rt;
    rt.pendingFlags = 0xFFFF;
    const int expected[] = {3, 1, 2, 4, 5, 6, 7, 14, 8, 9, 10, 11, 12, 13};
    for (int code : expected) EXPECT_EQ(code, TakePendingAction(rt));
    EXPECT_EQ(0, TakePendingAction(rt));
    // Bits without a code (0x0008, 0x0020) are never returned and stay.
    EXPECT_EQ(0x0028u, rt.pendingFlags);
}

TEST(ZoneRuntime, SingleBitsMapToTheirCodes) {
    struct Case { std::uint32_t bit; int code; };
    const Case cases[] = {{0x0001, 1}, {0x0002, 2}, {0x0004, 3}, {0x0010, 4}, {0x0040, 5}, {0x0080, 6},
                          {0x0100, 7}, {0x0200, 8}, {0x0400, 9}, {0x0800, 10}, {0x1000, 11}, {0x2000, 12},
                          {0x4000, 13}, {0x8000, 14}};
    for (const Case& c : cases) {
        ZoneRuntime rt;
        rt.pendingFlags = c.bit;
        EXPECT_EQ(c.code, TakePendingAction(rt)) << c.bit;
        EXPECT_EQ(0u, rt.pendingFlags);
    }
}

// Every field set here differs from its cleared value, so a reset that misses one shows up. The
// flags 0x8001 leave codes 1 and 14 pending.
ZoneRuntime Busy() {
    ZoneRuntime rt;
    rt.runtimeActive = 1;
    rt.goalEnabled = 1;
    rt.startupGraceSec = 0.7f;
    rt.lastPollTickMs = 5;
    rt.lastTickMs = 6;
    rt.inDangerNow = rt.inSafeNow = rt.inHealerNow = rt.outSafeNow = true;
    rt.dangerBar = 0.5f;
    rt.killTriggered = true;
    rt.lastDangerStarMs = rt.lastSafeTickMs = rt.lastHealTickMs = 9;
    rt.lastDmgVehPtr = 0x1234;
    rt.vehDmgStage = 3;
    rt.vehDmgActiveNow = true;
    rt.pendingFlags = 0x8001;
    rt.fxActiveRGBA = {1, 2, 3, 4};
    rt.fxAlpha = 0.5f;
    rt.deathBannerSec = 2;
    rt.hudActiveZonePrev = 1;
    rt.hudZoneEnterMs = 77;
    return rt;
}

// Leaves out runtimeActive, goalEnabled, startupGraceSec and lastPollTickMs, since the expected
// values depend on which switch was made.
void ExpectEffectsCleared(const ZoneRuntime& rt) {
    EXPECT_EQ(0, rt.fxAlpha);
    EXPECT_EQ(0, rt.fxActiveRGBA.a);
    EXPECT_EQ(0, rt.dangerBar);
    EXPECT_EQ(0u, rt.lastTickMs);
    EXPECT_EQ(0u, rt.lastDangerStarMs);
    EXPECT_EQ(0u, rt.lastSafeTickMs);
    EXPECT_EQ(0u, rt.lastHealTickMs);
    EXPECT_FALSE(rt.inDangerNow || rt.inSafeNow || rt.inHealerNow || rt.outSafeNow);
    EXPECT_FALSE(rt.killTriggered);
    EXPECT_EQ(0u, rt.lastDmgVehPtr);
    EXPECT_EQ(0, rt.vehDmgStage);
    EXPECT_FALSE(rt.vehDmgActiveNow);
    EXPECT_EQ(0u, rt.pendingFlags);
}

TEST(ZoneRuntime, SetActiveClearsAndStartsGrace) {
    ZoneRuntime rt = Busy();
    SetRuntimeActive(rt, true, 4242);
    ExpectEffectsCleared(rt);
    EXPECT_EQ(1, rt.runtimeActive);
    EXPECT_EQ(0, rt.goalEnabled);  // the objective is off until the goal lookup runs
    EXPECT_FLOAT_EQ(1.5f, rt.startupGraceSec);
    EXPECT_EQ(4242u, rt.lastPollTickMs);
    EXPECT_EQ(0, rt.deathBannerSec);
    EXPECT_EQ(1, rt.hudActiveZonePrev);  // the panel record is kept apart from the effects

    // The state has to be made dirty again, as the first call already cleared it and the checks
    // would pass without any work done.
    rt = Busy();
    SetRuntimeActive(rt, false, 4242);
    ExpectEffectsCleared(rt);
    EXPECT_EQ(0, rt.runtimeActive);
    EXPECT_EQ(0, rt.startupGraceSec);
    EXPECT_EQ(0u, rt.lastPollTickMs);
}

TEST(ZoneRuntime, GoalChangesClearEffectsAndOnGivesGrace) {
    ZoneRuntime rt = Busy();
    // Busy() starts with the goal on, so it is turned off here to make the next call a real
    // change.
    rt.goalEnabled = 0;
    ApplyGoalState(rt, true);
    ExpectEffectsCleared(rt);
    EXPECT_EQ(1, rt.goalEnabled);
    EXPECT_FLOAT_EQ(1.0f, rt.startupGraceSec);

    rt = Busy();
    ApplyGoalState(rt, true);  // unchanged: nothing cleared
    EXPECT_EQ(0x8001u, rt.pendingFlags);
    EXPECT_FLOAT_EQ(0.7f, rt.startupGraceSec);

    // The unchanged call above left the state dirty, so this clear is a real one. Switching off
    // keeps the grace at 0.7 instead of granting a new 1.0.
    ApplyGoalState(rt, false);
    ExpectEffectsCleared(rt);
    EXPECT_EQ(0, rt.goalEnabled);
    EXPECT_FLOAT_EQ(0.7f, rt.startupGraceSec);
}

}  // namespace
