// Panel entry animation, title box and text placement, picture rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "zones/hud/core/panel_layout.h"

namespace {

using namespace mod_zones;

// Offsets are in pixels at scale 1 and grow with the scale: -72 at 1.5 starts the panel 108 pixels
// to the left. The slide is over at 0.45 s, and the 9 s call checks that a late time stays at rest
// instead of overshooting.
TEST(HudAnim, SlideLeftStartsTransparentAndLeftThenSettles) {
    float a, dx, dy;
    ComputeHudAnimOffset(kEntrySlideLeft, 0.0f, 1.5f, a, dx, dy);
    EXPECT_FLOAT_EQ(0.0f, a);
    EXPECT_FLOAT_EQ(-72.0f * 1.5f, dx);
    EXPECT_FLOAT_EQ(0.0f, dy);
    ComputeHudAnimOffset(kEntrySlideLeft, 0.45f, 1.5f, a, dx, dy);
    EXPECT_FLOAT_EQ(1.0f, a);
    EXPECT_FLOAT_EQ(0.0f, dx);
    ComputeHudAnimOffset(kEntrySlideLeft, 9.0f, 1.5f, a, dx, dy);
    EXPECT_FLOAT_EQ(0.0f, dx);
}

TEST(HudAnim, TableOfEntryAnimations) {
    struct Case { int anim; float t, s; float alpha, dx, dy; };
    const float pi = 3.14159265f;
    // Times are chosen so the results work out by hand. 0.225 s is half of 0.45, giving the fade
    // alpha 0.5, while the eased slide is already at 0.75 with a quarter of its 48 pixels left,
    // doubled by scale 2 to -24. Unknown number 42 must behave like no animation: opaque and
    // unmoved.
    const Case cases[] = {
        {kEntryNone, 0.1f, 1, 1, 0, 0},
        {kEntryFadeIn, 0.225f, 1, 0.5f, 0, 0},
        {kEntrySlideTop, 0.225f, 2, 0.75f, 0, -0.25f * 48 * 2},
        {kEntryZoomPop, 0.175f, 1, 0.5f, 0, -8.0f},
        {kEntryPulseAlert, pi / 10, 1, 1.0f, 0, 0},
        {kEntryShake, 0.0f, 2, 1, 0, 3.0f},
        {kEntryFloat, pi / 5.6f, 1, 1, 0, 5.5f},
        {42, 1.0f, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        float a, dx, dy;
        ComputeHudAnimOffset(c.anim, c.t, c.s, a, dx, dy);
        EXPECT_NEAR(c.alpha, a, 1e-4) << c.anim;
        EXPECT_NEAR(c.dx, dx, 1e-4) << c.anim;
        EXPECT_NEAR(c.dy, dy, 1e-4) << c.anim;
    }
}

TEST(HudAnim, PulseAlertTextAlphaStaysBetween166And255) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.textAlpha = 255;
    int lo = 255, hi = 0;
    // 2000 steps of 5 ms sample ten seconds, enough to land on both extremes of the pulse. The
    // animation's alpha multiplies the text alpha, so with 255 configured the low of 166 is about
    // 0.65 of full.
    for (int i = 0; i < 2000; ++i) {
        float a, dx, dy;
        ComputeHudAnimOffset(kEntryPulseAlert, i * 0.005f, 1, a, dx, dy);
        const TextLayerPlan plan = PlanTextLayer(cfg, false, 1280, 720, a, dx, dy);
        ASSERT_TRUE(plan.text);
        lo = std::min<int>(lo, plan.style.color.a);
        hi = std::max<int>(hi, plan.style.color.a);
    }
    EXPECT_EQ(166, lo);
    EXPECT_EQ(255, hi);
}

// Fixes title length, text size and side margin, the inputs behind the 158 pixel width that the
// tests below rely on.
ZoneHudCfg TenCharTitle() {
    ZoneHudCfg cfg = MakeDefaultHudCfg(1);
    std::strcpy(cfg.title, "0123456789");
    cfg.textSize = 1;
    cfg.boxPadX = 18;
    return cfg;
}

TEST(HudText, BoxWidthOfATenCharacterTitle) {
    const ZoneHudCfg cfg = TenCharTitle();
    float x, y, bw, bh;
    ComputeTextBounds(cfg, 1280, 720, x, y, bw, bh);
    // 10 characters at 10.2 plus 20 is 122, and a margin of 18 on both sides makes 158. At 720
    // lines the scale is 1.
    EXPECT_FLOAT_EQ(158.0f, bw);
    EXPECT_FLOAT_EQ(25.0f + 16.0f, bh);
    EXPECT_FLOAT_EQ(640.0f, x);
    EXPECT_FLOAT_EQ(79.2f, y);
    // Twice the lines: everything scales with the height.
    ComputeTextBounds(cfg, 2560, 1440, x, y, bw, bh);
    EXPECT_FLOAT_EQ(316.0f, bw);
}

TEST(HudText, MinimumBoxAndEmptyTitleWidth) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.title[0] = '\0';
    cfg.boxPadX = -5;  // negative margins count as 0
    cfg.boxPadY = 0;
    cfg.textSize = 0.35f;
    float x, y, bw, bh;
    ComputeTextBounds(cfg, 1280, 720, x, y, bw, bh);
    // 112.2 is 11 characters at 10.2, the length of the preview's sample text, so an empty title
    // is measured as if it held that. At size 0.35 this gives only 59.27, so the 110 minimum
    // decides.
    EXPECT_FLOAT_EQ(std::max(112.2f * 0.35f + 20, 110.0f), bw);
    EXPECT_FLOAT_EQ(24.0f, bh);
}

TEST(HudText, AlignmentAnchorsAndTextState) {
    ZoneHudCfg cfg = TenCharTitle();
    struct Case { int align; float x; };
    // Half the 158 wide box is 79. Centred text anchors at 640, left text 10 pixels inside the
    // left edge at 571, and right text 10 inside the right edge at 709.
    for (const Case c : {Case{0, 640}, Case{1, 640 - 79 + 10}, Case{2, 640 + 79 - 10}}) {
        cfg.textAlign = c.align;
        const TextLayerPlan plan = PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0);
        ASSERT_TRUE(plan.text);
        EXPECT_FLOAT_EQ(c.x, plan.textX) << c.align;
        EXPECT_EQ(c.align, plan.style.alignment);
    }
    cfg.textAlign = 0;
    cfg.textSize = 2;
    cfg.textOutline = 2;
    cfg.textShadow = 1;
    cfg.textFont = 3;
    cfg.textAlpha = 200;
    // The animation's offset is added to the position and its alpha scales the configured one: 200
    // at 0.5 gives 100. The edge follows the already faded value, 100 * 220 / 255 = 86 in whole
    // numbers, so outline and text fade together.
    const TextLayerPlan plan = PlanTextLayer(cfg, false, 1280, 720, 0.5f, 4, -6);
    EXPECT_FLOAT_EQ(644.0f, plan.textX);
    EXPECT_FLOAT_EQ(79.2f - 6 - 20, plan.textY);
    EXPECT_FLOAT_EQ(0.92f, plan.style.scaleX);
    EXPECT_FLOAT_EQ(1.9f, plan.style.scaleY);
    EXPECT_EQ(100, plan.style.color.a);
    EXPECT_EQ(100 * 220 / 255, plan.style.edgeColor.a);
    EXPECT_EQ(2, plan.style.outline);
    EXPECT_EQ(1, plan.style.dropShadow);
    EXPECT_EQ(3, plan.style.font);
    EXPECT_EQ(245, plan.style.color.r);  // palette white
}

TEST(HudText, BoxColourBordersAndTheirAlpha) {
    ZoneHudCfg cfg = TenCharTitle();
    cfg.boxColor = 3;
    cfg.boxAlpha = 200;
    const TextLayerPlan plan = PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0);
    ASSERT_TRUE(plan.box);
    EXPECT_FLOAT_EQ(640 - 79, plan.boxRect.left);
    EXPECT_FLOAT_EQ(640 + 79, plan.boxRect.right);
    EXPECT_EQ(45, plan.boxColor.r);
    EXPECT_EQ(210, plan.boxColor.g);
    EXPECT_EQ(200, plan.boxColor.a);
    ASSERT_EQ(4, plan.borders.count);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(230, plan.borders.items[i].color.a);
        const HudRect& r = plan.borders.items[i].rect;
        // Borders are thin strips running either way, so the smaller side is the thickness.
        EXPECT_NEAR(1.8f, std::min(r.Width(), r.Height()), 1e-4);
    }
    cfg.boxAlpha = 100;
    // The border is 45 more opaque than the box, 100 giving 145, but stops at 230: a box alpha of
    // 200 would otherwise reach 245.
    EXPECT_EQ(145, PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).borders.items[0].color.a);
    cfg.boxBorder = 0;
    EXPECT_EQ(0, PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).borders.count);
    cfg.boxAlpha = 0;
    EXPECT_FALSE(PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).box);
    // Picture tint: white (9) is untinted.
    cfg.boxAlpha = 90;
    cfg.boxColor = 9;
    // White text uses the palette's 245, but a picture needs a full 255 to keep its own colours.
    // Its alpha still comes from the box.
    const ZoneColor tint = PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).boxPictureTint;
    EXPECT_EQ(255, tint.r);
    EXPECT_EQ(255, tint.b);
    EXPECT_EQ(90, tint.a);
}

TEST(HudText, EmptyTitleDrawsSampleOnlyInPreviewAndOffDrawsNothing) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(2);
    cfg.title[0] = '\0';
    EXPECT_FALSE(PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).text);
    EXPECT_FALSE(PlanTextLayer(cfg, false, 1280, 720, 1, 0, 0).box);
    const TextLayerPlan preview = PlanTextLayer(cfg, true, 1280, 720, 1, 0, 0);
    ASSERT_TRUE(preview.text);
    EXPECT_STREQ("SAMPLE TEXT", preview.title);
    cfg = MakeDefaultHudCfg(2);
    cfg.textOn = 0;
    // Switching the text off wins even over the preview, which would otherwise always show
    // something.
    EXPECT_FALSE(PlanTextLayer(cfg, true, 1280, 720, 1, 0, 0).box);
    cfg.textOn = 1;
    EXPECT_FALSE(PlanTextLayer(cfg, false, 1280, 720, 0.0f, 0, 0).text);  // alpha 0: no text
}

TEST(HudPicture, RectangleTintAndAlphaClamp) {
    HudImgSlot slot = MakeDefaultHudCfg(0).img[0];
    slot.alpha = 5;
    slot.tint = 5;
    const ImageLayerPlan plan = PlanImageLayer(slot, 1920, 1080);
    EXPECT_TRUE(plan.drawn);
    // The slot's position is the picture's centre, as a fraction of the screen: 0.5 * 1920 = 960
    // and 0.3 * 1080 = 324. Half of the 0.16 size is taken off to reach the left and top edges.
    EXPECT_FLOAT_EQ(960 - 0.08f * 1920, plan.rect.left);
    EXPECT_FLOAT_EQ(324 - 0.08f * 1080, plan.rect.top);
    EXPECT_FLOAT_EQ(0.16f * 1080, plan.rect.Height());
    EXPECT_EQ(55, plan.tint.r);
    // The configured alpha of 5 is raised to a floor of 20.
    EXPECT_EQ(20, plan.tint.a);
    // 0.0001 * 1920 is about 0.19 pixels. One side that small is enough to drop the picture,
    // though its height is unchanged.
    slot.w = 0.0001f;
    EXPECT_FALSE(PlanImageLayer(slot, 1920, 1080).drawn);
}

}  // namespace
