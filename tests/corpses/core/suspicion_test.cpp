// The guard-suspicion meter against the script's clock.
#include "corpses/core/suspicion.h"

#include <gtest/gtest.h>

namespace mod_rored::core {
namespace {

// Milliseconds of 100 ms steps until the meter reaches `target` from `start`.
int TimeToReach(float start, int seen, int level, int target) {
    float meter = start;
    for (int ms = 100; ms <= 20000; ms += 100) {
        if (UpdateSuspicion(meter, false, seen, level, 100) == target) return ms;
    }
    return -1;
}

TEST(Suspicion, RiseAndFallTimesPerLevel) {
    struct Case {
        int level, riseMs, fallMs;
    } cases[] = {
        {1, 6300, 7200}, {0, 6300, 7200}, {-5, 6300, 7200},
        {2, 3600, 5600}, {3, 2100, 4600}, {9, 2100, 4600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.riseMs, TimeToReach(0, 1, c.level, 100)) << "level " << c.level;
        EXPECT_EQ(c.fallMs, TimeToReach(100, 0, c.level, 0)) << "level " << c.level;
    }
}

TEST(Suspicion, StepClampingRoundingAndLoad) {
    struct Case {
        float start;
        int seen, level, dtMs;
        int result;
        float after;
    } cases[] = {
        {0, 1, 1, 0, 0, 0.016f},          // 0 ms counts as 1 ms
        {0, 1, 1, -50, 0, 0.016f},
        {0, 1, 1, 100000, 8, 8.0f},       // above 500 ms counts as 500 ms
        {10, 1, 3, 10, 10, 10.48f},
        {10.6f, 0, 1, 1, 11, 10.586f},    // + 0.5 truncated
        {1, 0, 1, 500, 0, 0.0f},          // below 0 clamps
        {99, 1, 3, 500, 100, 100.0f},     // above 100 clamps
    };
    for (const Case& c : cases) {
        float meter = c.start;
        EXPECT_EQ(c.result, UpdateSuspicion(meter, false, c.seen, c.level, c.dtMs));
        EXPECT_NEAR(c.after, meter, 1e-4f);
    }
    float meter = 55;
    EXPECT_EQ(0, UpdateSuspicion(meter, true, 1, 3, 100));
    EXPECT_EQ(0.0f, meter);
}

}  // namespace
}  // namespace mod_rored::core
