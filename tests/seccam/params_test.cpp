// Camera parameter limits, angle wrapping and the camera table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "seccam/core/angles.h"
#include "seccam/core/camera_table.h"
#include "seccam/core/params.h"

namespace {

using namespace mod_seccam::core;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A value under the lower bound gets the parameter's replacement, not the bound: sweep 2 becomes
// 45 although 5 is allowed. Only a finite value that is too high is cut to the upper bound.
TEST(SecCamParams, RegisterReplacesLowAndNonFiniteValuesAndCapsHighOnes) {
    // sweep 2, speed 500, range NaN, view 10, pitch 60 -> 45, 180, 22, 65, 45.
    EXPECT_EQ(45.0f, ClampForRegister(2.0f, kSweepLimit));
    EXPECT_EQ(180.0f, ClampForRegister(500.0f, kSpeedLimit));
    EXPECT_EQ(22.0f, ClampForRegister(kNaN, kRangeLimit));
    EXPECT_EQ(65.0f, ClampForRegister(10.0f, kFovLimit));
    EXPECT_EQ(45.0f, ClampForRegister(60.0f, kPitchLimit));
    EXPECT_EQ(-75.0f, ClampForRegister(-kInf, kPitchLimit));
    // Plus infinity gets the replacement -75, not the cap 45, so the check for finite values has
    // to come before the cap.
    EXPECT_EQ(-75.0f, ClampForRegister(kInf, kPitchLimit));
    EXPECT_EQ(5.0f, ClampForRegister(5.0f, kSweepLimit));
    EXPECT_EQ(33.5f, ClampForRegister(33.5f, kRangeLimit));
}

// An update is refused where registering would adjust it: pitch 46 fails here, while registering
// cuts 60 to 45.
TEST(SecCamParams, UpdateTakesOnlyValuesInsideTheRangeBoundsIncluded) {
    struct Case {
        float value;
        ParamLimit limit;
        bool taken;
    } cases[] = {
        {5.0f, kSweepLimit, true},   {80.0f, kSweepLimit, true},   {4.99f, kSweepLimit, false},
        {80.01f, kSweepLimit, false}, {-75.0f, kPitchLimit, true}, {46.0f, kPitchLimit, false},
        {kNaN, kFovLimit, false},     {kInf, kSpeedLimit, false},   {140.0f, kFovLimit, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.taken, IsInLimit(c.value, c.limit)) << c.value;
}

TEST(SecCamAngles, WrapPiBringsAnglesIntoRangeAndNeverHangs) {
    const struct {
        float in, out;
    } cases[] = {{0.0f, 0.0f}, {4.0f, 4.0f - kTwoPi}, {-4.0f, -4.0f + kTwoPi}, {3.0f * kTwoPi + 1.0f, 1.0f},
                 {kPi, kPi}};
    for (const auto& c : cases) EXPECT_NEAR(c.out, WrapPi(c.in), 1e-4f) << c.in;
    // Taking whole turns off infinity leaves infinity, so a plain loop would not end; non-finite
    // input gives 0 instead.
    EXPECT_EQ(0.0f, WrapPi(kInf));
    EXPECT_EQ(0.0f, WrapPi(kNaN));
    // At 1e30 neighbouring floats lie much further apart than a turn, so subtracting one changes
    // nothing. Only the bound is checked, as the remainder says nothing useful.
    const float far = WrapPi(1e30f);
    EXPECT_LE(std::fabs(far), kPi);
}

TEST(SecCamTable, FindCreatesInFirstFreeSlotAndRefusesBadIdsAndFullTable) {
    static CameraTable table;
    table.Clear();
    EXPECT_EQ(nullptr, table.Find(0, true));
    EXPECT_EQ(nullptr, table.Find(-3, true));
    EXPECT_EQ(nullptr, table.Find(7, false));
    SecCamSlot* a = table.Find(7, true);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(&table.slots[0], a);
    EXPECT_EQ(a, table.Find(7, true));
    // Id 7 holds slot 0, so kMaxCameras - 1 further ids fill the table exactly.
    for (int id = 100; id < 100 + kMaxCameras - 1; ++id) ASSERT_NE(nullptr, table.Find(id, true));
    EXPECT_EQ(kMaxCameras, table.CountUsed());
    EXPECT_EQ(nullptr, table.Find(999, true));
    // Frees the slot by its flag alone and leaves an old phase behind, which Find must clear when
    // it hands the slot to id 999.
    table.slots[5].used = 0;
    table.slots[5].phase = 3.0f;
    SecCamSlot* reused = table.Find(999, true);
    EXPECT_EQ(&table.slots[5], reused);
    EXPECT_EQ(0.0f, reused->phase);
}

}  // namespace
