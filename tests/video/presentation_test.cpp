/*
 * Checks the arithmetic behind drawing a picture: its rectangle on the screen, the fade levels
 * with the grey made from them, and the four corners handed to the device. Values are compared
 * directly, so no Direct3D device is needed.
 */
#include "video/core/presentation.h"

#include <gtest/gtest.h>

namespace core = mod_kirovideo::core;

TEST(Presentation, FitsThePictureWithItsAspect) {
    struct Case { float vw, vh; unsigned tw, th; core::QuadRect r; };
    // First case: 1280x720 scaled by 0.8 to the width of 1024 is 576 high, leaving (768 - 576) / 2
    // = 96 above, so y runs from 95.5 to 671.5. The -0.5 on each edge lines texels up with pixel
    // centres, as Direct3D 9 needs.
    const Case cases[] = {
        {1024, 768, 1280, 720, {-0.5f, 95.5f, 1023.5f, 671.5f}},        // bars above and below
        {1920, 1080, 1280, 720, {-0.5f, -0.5f, 1919.5f, 1079.5f}},      // fills the screen
        {1280, 720, 640, 480, {159.5f, -0.5f, 1119.5f, 719.5f}},        // bars left and right
        {320, 180, 64, 64, {69.5f, -0.5f, 249.5f, 179.5f}},
    };
    for (const Case& c : cases) {
        const core::QuadRect r = core::FitPicture(c.vw, c.vh, c.tw, c.th);
        EXPECT_NEAR(c.r.x0, r.x0, 1e-3) << c.vw << "x" << c.vh;
        EXPECT_NEAR(c.r.y0, r.y0, 1e-3) << c.vw << "x" << c.vh;
        EXPECT_NEAR(c.r.x1, r.x1, 1e-3) << c.vw << "x" << c.vh;
        EXPECT_NEAR(c.r.y1, r.y1, 1e-3) << c.vw << "x" << c.vh;
    }
    const core::QuadRect full = core::FullViewport(640, 480);
    EXPECT_FLOAT_EQ(-0.5f, full.x0);
    EXPECT_FLOAT_EQ(639.5f, full.x1);
    EXPECT_FLOAT_EQ(479.5f, full.y1);
}

TEST(Presentation, FadeInOutAndGrey) {
    EXPECT_FLOAT_EQ(0.0f, core::FadeInAlpha(0.0));
    EXPECT_FLOAT_EQ(0.0f, core::FadeInAlpha(-1.0));
    EXPECT_NEAR(0.5f, core::FadeInAlpha(0.175), 1e-6);
    EXPECT_FLOAT_EQ(1.0f, core::FadeInAlpha(0.35));
    EXPECT_FLOAT_EQ(1.0f, core::FadeInAlpha(10.0));
    EXPECT_FLOAT_EQ(1.0f, core::FadeOutAlpha(0));
    EXPECT_NEAR(0.5f, core::FadeOutAlpha(5), 1e-6);
    EXPECT_FLOAT_EQ(0.0f, core::FadeOutAlpha(10));
    EXPECT_EQ(220, (core::kFadeOutSteps) * core::kFadeOutStepMs);
    EXPECT_EQ(0xFF000000u, core::FadeColor(0.0f));
    EXPECT_EQ(0xFFFFFFFFu, core::FadeColor(1.0f));
    // Half of 255 is 127.5, cut down to 0x7F and not rounded up.
    EXPECT_EQ(0xFF7F7F7Fu, core::FadeColor(0.5f));
    EXPECT_EQ(0xFFFFFFFFu, core::FadeColor(7.0f));
    // NaN fails every ordered comparison, so a plain clamp can let it through; it must come out as
    // opaque black.
    EXPECT_EQ(0xFF000000u, core::FadeColor(-__builtin_nanf("")));
}

TEST(Presentation, QuadIsAStripWithTextureCorners) {
    core::QuadVertex v[4];
    // The order is top left, top right, bottom left, bottom right: a strip's two triangles cover
    // the rectangle only in this zigzag.
    core::BuildQuad({1, 2, 3, 4}, 0xFF808080u, v);
    EXPECT_FLOAT_EQ(1, v[0].x); EXPECT_FLOAT_EQ(2, v[0].y); EXPECT_FLOAT_EQ(0, v[0].u); EXPECT_FLOAT_EQ(0, v[0].v);
    EXPECT_FLOAT_EQ(3, v[1].x); EXPECT_FLOAT_EQ(2, v[1].y); EXPECT_FLOAT_EQ(1, v[1].u);
    EXPECT_FLOAT_EQ(1, v[2].x); EXPECT_FLOAT_EQ(4, v[2].y); EXPECT_FLOAT_EQ(1, v[2].v);
    EXPECT_FLOAT_EQ(3, v[3].x); EXPECT_FLOAT_EQ(4, v[3].y);
    for (const auto& q : v) {
        EXPECT_FLOAT_EQ(0, q.z);
        EXPECT_FLOAT_EQ(1, q.rhw);
        EXPECT_EQ(0xFF808080u, q.color);
    }
}
