// The Hor+ scale record and FOV growth against the figures of the design.
#include <gtest/gtest.h>

#include <cmath>

#include "core/horplus_scale.h"

namespace {

using wideview::ComputeHorPlusScale;

// Compares the scale record computed from a screen size with reference figures for 4:3, wide and
// tall screens. The table drives one parameterised test over the main fields, and the single tests
// check relations between fields, the field of view and the record used before a screen size is
// known. Results come from the arguments alone, so the tests can run in any order.
struct ScaleCase {
    int width, height;
    float scaleX, scaleY, marginX, marginY, farFactorY, aspectY, fovScale;
};

// One unit of the 640 x 448 layout as a fraction of the screen's width and height.
constexpr float kU = 1.0f / 640.0f;
constexpr float kV = 1.0f / 448.0f;

// Reference values: s = (640/448)/A on wide screens, t = A/(640/448) on tall ones.
const ScaleCase kCases[] = {
    {640, 480, 1.0714286f * kU, kV, (1 - 1.0714286f) * kU, 0, 1, 1, 1.0f},
    {1920, 1080, 0.8035714f * kU, kV, 0.1964286f * kU, 0, 1, 1, 1.2295f},
    {1680, 1050, 0.8928571f * kU, kV, 0.1071429f * kU, 0, 1, 1, 1.1440f},
    {2560, 1080, 0.6026786f * kU, kV, 0.3973214f * kU, 0, 1, 1, 1.4635f},
    {768, 1024, kU, 0.525f * kV, 0, 0.475f * kV, 1.475f, 0.75f, 0.6142f},
};

class HorPlusScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(HorPlusScaleTest, MatchesReferenceFigures) {
    const ScaleCase& c = GetParam();
    const auto r = ComputeHorPlusScale(c.width, c.height);
    EXPECT_NEAR(c.scaleX, r.scaleX, 1e-9);
    EXPECT_NEAR(c.scaleY, r.scaleY, 1e-9);
    EXPECT_NEAR(c.marginX, r.marginX, 1e-9);
    EXPECT_NEAR(c.marginY, r.marginY, 1e-9);
    EXPECT_NEAR(c.farFactorY, r.farFactorY, 1e-6);
    EXPECT_NEAR(c.aspectY, r.aspectY, 1e-6);
    // The table gives the FOV growth to four decimals, hence the wider tolerance.
    EXPECT_NEAR(c.fovScale, r.fovScale, 5e-5);
    EXPECT_FLOAT_EQ(c.width * r.scaleX, r.pixelsPerUnitX);
    EXPECT_FLOAT_EQ(c.height * r.scaleY, r.pixelsPerUnitY);
    EXPECT_FLOAT_EQ(1.0f / r.pixelsPerUnitY, r.unitsPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Screens, HorPlusScaleTest, ::testing::ValuesIn(kCases));

TEST(HorPlusScale, FourThirdsKeepsTheDesignedViewExactly) {
    const auto r = ComputeHorPlusScale(640, 480);
    EXPECT_EQ(1.0f, r.fovScale);
    // The layout is slightly wider than a 4:3 screen: 640 units at 480 / 448 pixels take about 686
    // pixels, which is why marginX is negative in the table.
    EXPECT_NEAR(480.0 / 448.0, r.pixelsPerUnitX, 1e-6);
    EXPECT_NEAR(480.0 / 448.0, r.pixelsPerUnitY, 1e-6);
}

TEST(HorPlusScale, WideScreensDrawOneUnitTheSameAcrossAndDown) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1680, 1050}, {2560, 1080}, {3840, 1080}}) {
        const auto r = ComputeHorPlusScale(w, h);
        // For 1920 x 1080 both axes give 1080 / 448 = 2.41 pixels per unit.
        EXPECT_NEAR(h / 448.0, r.pixelsPerUnitX, 1e-4) << w << "x" << h;
        EXPECT_NEAR(h / 448.0, r.pixelsPerUnitY, 1e-4) << w << "x" << h;
        EXPECT_FLOAT_EQ(r.gapX, 1.0f - r.scaleX * 640.0f);
        EXPECT_FLOAT_EQ(1.0f, r.fracY);
    }
}

TEST(HorPlusScale, TallScreensKeepTheFullWidth) {
    const auto r = ComputeHorPlusScale(768, 1024);
    EXPECT_FLOAT_EQ(768.0f / 640.0f, r.pixelsPerUnitX);
    // The height follows the width: 1024 * 0.525 / 448 = 1.2, the same as 768 / 640.
    EXPECT_NEAR(768.0 / 640.0, r.pixelsPerUnitY, 1e-5);
    EXPECT_FLOAT_EQ(0.0f, r.gapX);
    EXPECT_FLOAT_EQ(kU, r.farMarginX);
    EXPECT_NEAR(0.525f, r.fracY, 1e-6);
    EXPECT_FLOAT_EQ(1.0f, r.invAspectX);
}

TEST(HorPlusScale, SixteenByNineWidensTheViewToAbout86Degrees) {
    // Half the base vertical angle has a tangent of 0.525; times 16/9 that is 0.934, or 43 degrees
    // to each side.
    EXPECT_NEAR(86.1, 70.0 * ComputeHorPlusScale(1920, 1080).fovScale, 0.05);
}

TEST(HorPlusScale, BaseVerticalFovIsThatOfSeventyDegreesAtFourThirds) {
    // This is 2 * atan(tan(35 degrees) * 3 / 4).
    EXPECT_FLOAT_EQ(55.41293f, wideview::BaseVerticalFov());
}

TEST(HorPlusScale, StartsFromFourThirdsBeforeTheHostReportsItsScreen) {
    const auto initial = wideview::InitialHorPlusScale();
    const auto fourThirds = ComputeHorPlusScale(640, 480);
    EXPECT_EQ(1.0f, initial.fovScale);
    EXPECT_EQ(fourThirds.scaleX, initial.scaleX);
    EXPECT_EQ(fourThirds.scaleY, initial.scaleY);
    EXPECT_EQ(fourThirds.pixelsPerUnitY, initial.pixelsPerUnitY);
    // A zero here would collapse sizes converted from pixels before the real screen is known.
    EXPECT_GT(initial.unitsPerPixel, 0.0f);
}

TEST(HorPlusScale, AspectIsComputedInSinglePrecision) {
    EXPECT_EQ(1920.0f / 1080.0f, wideview::AspectOf(1920, 1080));
    EXPECT_EQ(0.75f, wideview::AspectOf(768, 1024));
}

}  // namespace
