/*
 * Checks the HUD arithmetic as plain functions, without the simulated host: the aspect, the scale
 * and value derived from it, the FOV ratio and the threshold for the wide HUD.
 */
#include <gtest/gtest.h>

#include "core/hud_scale.h"

namespace {

TEST(HudScale, HorizontalScaleIsOneOver960AtSixteenByNine) {
    EXPECT_FLOAT_EQ(1.0f / 960.0f, aspectfix::HudScaleX(aspectfix::AspectOf(1920, 1080)));
    EXPECT_EQ(aspectfix::kInitialHudScaleX, 1.0f / 960.0f);
}

TEST(HudScale, NarrowsInProportionToTheAspect) {
    const float wide = aspectfix::HudScaleX(aspectfix::AspectOf(2560, 1080));
    const float normal = aspectfix::HudScaleX(aspectfix::AspectOf(1024, 768));
    // The scale is inversely proportional to the aspect, so the quotient is normal over wide,
    // about 1.7778.
    EXPECT_NEAR(2.3703704 / 1.3333334, normal / wide, 1e-5);
}

TEST(HudScale, DerivedHostValue) {
    EXPECT_NEAR(110.9954944 / 960.0, aspectfix::DerivedHudValue(1.0f / 960.0f), 1e-8);
}

TEST(HudScale, FovRatio) {
    EXPECT_EQ(1.0f, aspectfix::FovRatio(70.0f));
    EXPECT_FLOAT_EQ(70.0f / 55.0f, aspectfix::FovRatio(55.0f));
}

TEST(HudScale, WideHudFromAspectOnePointFour) {
    EXPECT_FALSE(aspectfix::WantsWideHud(aspectfix::AspectOf(1024, 768)));
    EXPECT_FALSE(aspectfix::WantsWideHud(1.3999999f));
    // As a float 1.4 is about 1.39999998, just under the double bound, so the expectation repeats
    // the double comparison instead of assuming true.
    EXPECT_TRUE(aspectfix::WantsWideHud(aspectfix::AspectOf(1400, 1000)) ==
                (static_cast<double>(aspectfix::AspectOf(1400, 1000)) >= 1.4));
    EXPECT_TRUE(aspectfix::WantsWideHud(aspectfix::AspectOf(1440, 960)));
}

TEST(HudScale, AspectRoundsTheExtendedQuotientToAFloat) {
    EXPECT_EQ(1.5f, aspectfix::AspectOf(1440, 960));
    EXPECT_EQ(static_cast<float>(1366.0L / 768.0L), aspectfix::AspectOf(1366, 768));
}

}  // namespace
