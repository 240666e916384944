// Bar geometry of the flat and custom styles at known values, directions and scales, and the
// percentage label.
#include <gtest/gtest.h>

#include <string>

#include "zones/hud/core/bar_layout.h"

namespace {

using namespace mod_zones;

// The 1e-3 pixel tolerance absorbs float rounding between the planner and the formulas written in
// the tests. Failures are reported at these lines, so the label has to tell which rectangle was
// wrong.
void ExpectRect(const HudRect& expected, const HudRect& actual, const char* what) {
    EXPECT_NEAR(expected.left, actual.left, 1e-3) << what;
    EXPECT_NEAR(expected.top, actual.top, 1e-3) << what;
    EXPECT_NEAR(expected.right, actual.right, 1e-3) << what;
    EXPECT_NEAR(expected.bottom, actual.bottom, 1e-3) << what;
}

// Channels must match exactly, so expected values have to repeat the planner's rounding, such as
// 230 / 3 = 76 by integer division.
void ExpectColor(ZoneColor expected, ZoneColor actual, const char* what) {
    EXPECT_EQ(expected.r, actual.r) << what;
    EXPECT_EQ(expected.g, actual.g) << what;
    EXPECT_EQ(expected.b, actual.b) << what;
    EXPECT_EQ(expected.a, actual.a) << what;
}

// Only style, direction and animation are replaced. The colours and alphas expected below come
// from the zone 0 defaults, so changing those defaults changes the expectations too.
ZoneHudCfg Bar(int style, int dir, int anim = kAnimStatic) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);  // red bar, border 2, fill alpha 245, track 200
    cfg.barStyle = style;
    cfg.barDir = dir;
    cfg.barAnim = anim;
    return cfg;
}

// 1280 x 720: W = 332.8, H = 15.84, centred on (640, 126).
constexpr HudRect kBar720 = {640 - 166.4f, 126 - 7.92f, 640 + 166.4f, 126 + 7.92f};

TEST(FlatBar, ClassicLeftToRightHalfAt720) {
    const FlatBarRects r = PlanFlatBar(Bar(kStyleClassic, 0), 0.5f, 1280, 720, 0);
    // The tests index items by position: frame, track, then fill. Stopping here on a wrong count
    // keeps the later lines from reading entries that were not planned.
    ASSERT_EQ(3, r.count);
    ExpectRect({kBar720.left - 2, kBar720.top - 2, kBar720.right + 2, kBar720.bottom + 2}, r.items[0].rect, "frame");
    ExpectColor({0, 0, 0, 255}, r.items[0].color, "frame");
    ExpectRect(kBar720, r.items[1].rect, "track");
    ExpectColor({230 / 3, 45 / 3, 45 / 3, 200}, r.items[1].color, "track");
    ExpectRect({kBar720.left, kBar720.top, kBar720.left + 166.4f, kBar720.bottom}, r.items[2].rect, "fill");
    ExpectColor({230, 45, 45, 245}, r.items[2].color, "fill");
}

TEST(FlatBar, ClassicFrameIsAtLeastOneAndAHalfScaledPixels) {
    ZoneHudCfg cfg = Bar(kStyleClassic, 3);
    // A border of 0 still leaves a frame: the floor of 1.5 is scaled by 1080 / 720 = 1.5 to 2.25
    // pixels. Track alpha has a floor as well, so 10 becomes 150.
    cfg.barBorder = 0;
    cfg.barTrackAlpha = 10;
    const FlatBarRects r = PlanFlatBar(cfg, 0.25f, 1920, 1080, 0);  // s = 1.5
    ASSERT_EQ(3, r.count);
    // Taking the bar from the planned track makes the frame and fill checks relative to it.
    const HudRect bar = r.items[1].rect;
    EXPECT_NEAR(bar.left - 2.25f, r.items[0].rect.left, 1e-3);
    EXPECT_EQ(150, r.items[1].color.a);
    ExpectRect({bar.left, bar.top, bar.right, bar.top + bar.Height() * 0.25f}, r.items[2].rect, "top to bottom");
}

TEST(FlatBar, SegmentsRightToLeftAt1080) {
    // Ten segments have nine gaps, 27 pixels in all, which leaves q = 47.22. A value of 0.35
    // covers 3.5 segments, counted from the right in this direction.
    const FlatBarRects r = PlanFlatBar(Bar(kStyleSegments, 1), 0.35f, 1920, 1080, 0);
    // s = 1.5: border 3, gap 3, W = 499.2, q = (499.2 - 27) / 10.
    const float W = 0.26f * 1920, H = 0.022f * 1080, x0 = 960 - W / 2, y0 = 189 - H / 2, q = (W - 27) / 10;
    ExpectRect({x0 - 3, y0 - 3, x0 + W + 3, y0 + H + 3}, r.items[0].rect, "backing");
    ExpectColor({8, 10, 14, 200}, r.items[0].color, "backing");
    // Segments 0..5 empty, 6 half (from its right edge), 7..9 full.
    int k = 1;
    // k runs ahead of i, because a filled segment puts a second rectangle directly after its empty
    // one.
    for (int i = 0; i < 10; ++i) {
        const float x = x0 + i * (q + 3);
        ExpectRect({x, y0, x + q, y0 + H}, r.items[k].rect, ("segment " + std::to_string(i)).c_str());
        ExpectColor({28, 32, 40, 195}, r.items[k].color, "segment");
        ++k;
        if (i == 6) {
            // The fill comes from the right, so the half segment keeps its right edge and starts q
            // / 2 = 23.61 pixels in.
            ExpectRect({x + q / 2, y0, x + q, y0 + H}, r.items[k++].rect, "half segment");
        } else if (i > 6) {
            ExpectRect({x, y0, x + q, y0 + H}, r.items[k++].rect, "full segment");
        }
    }
    // One backing, ten empty segments and four fills give 15, so an extra rectangle at the end
    // fails here.
    EXPECT_EQ(k, r.count);
}

TEST(FlatBar, SegmentsWithoutTrackAlphaHaveNoBacking) {
    ZoneHudCfg cfg = Bar(kStyleSegments, 2);
    // Zero alpha drops the backing rectangle but not the segments, which have a colour of their
    // own. The value 0 adds no fills.
    cfg.barTrackAlpha = 0;
    const FlatBarRects r = PlanFlatBar(cfg, 0.0f, 1280, 720, 0);
    EXPECT_EQ(10, r.count);  // only the empty segments
}

TEST(FlatBar, GlassBottomToTopQuarterAt720) {
    const FlatBarRects r = PlanFlatBar(Bar(kStyleGlass, 2), 0.25f, 1280, 720, 0);
    // Glow, track, fill and gloss come first, followed by the four edges.
    ASSERT_EQ(8, r.count);
    const HudRect& b = kBar720;
    ExpectRect({b.left - 3, b.top - 3, b.right + 3, b.bottom + 3}, r.items[0].rect, "glow");
    ExpectColor({230, 45, 45, 55}, r.items[0].color, "glow");
    ExpectRect(b, r.items[1].rect, "track");
    ExpectColor({12, 16, 22, 200}, r.items[1].color, "track");
    // Filling upwards keeps the bottom edge fixed; a quarter of the value moves the top down by
    // three quarters of the height, 11.88 pixels.
    ExpectRect({b.left, b.top + 15.84f * 0.75f, b.right, b.bottom}, r.items[2].rect, "fill");
    // The gloss strip is the top 40% of the bar, 6.336 pixels, and is cut by the value within
    // itself. At a quarter it spans 4.752 to 6.336 below the bar's top, not the area of the fill.
    const float k = 0.4f * 15.84f;
    ExpectRect({b.left, b.top + k * 0.75f, b.right, b.top + k}, r.items[3].rect, "gloss");
    ExpectColor({255, 255, 255, 245 / 3}, r.items[3].color, "gloss");
    ExpectRect({b.left - 2, b.top - 2, b.right + 2, b.top}, r.items[4].rect, "top edge");
    ExpectRect({b.left - 2, b.bottom, b.right + 2, b.bottom + 2}, r.items[5].rect, "bottom edge");
    // The side edges run the full outer height, so they overlap the top and bottom edges in the
    // corners.
    ExpectRect({b.left - 2, b.top - 2, b.left, b.bottom + 2}, r.items[6].rect, "left edge");
    ExpectRect({b.right, b.top - 2, b.right + 2, b.bottom + 2}, r.items[7].rect, "right edge");
    ExpectColor({255, 255, 255, 200}, r.items[7].color, "edge");
}

TEST(FlatBar, NoFillAtZeroAndNoneForOtherStyles) {
    EXPECT_EQ(2, PlanFlatBar(Bar(kStyleClassic, 0), 0.0f, 1280, 720, 0).count);
    // A negative value is clamped to 0 and leaves frame and track, with no rectangle of negative
    // width.
    EXPECT_EQ(2, PlanFlatBar(Bar(kStyleClassic, 0), -3.0f, 1280, 720, 0).count);
    // The planner answers these styles with an empty plan, not with a fallback to the classic
    // look.
    for (int style : {3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(0, PlanFlatBar(Bar(style, 0), 0.5f, 1280, 720, 0).count);
}

TEST(FlatBar, ShimmerSheenTravelsInsideTheFill) {
    const ZoneHudCfg cfg = Bar(kStyleClassic, 0, kAnimShimmer);
    const FlatBarRects r = PlanFlatBar(cfg, 1.0f, 1280, 720, 0.6);  // position 0.45 of the fill
    ASSERT_EQ(4, r.count);
    const HudRect& sheen = r.items[3].rect;
    ExpectColor({255, 255, 255, 95}, r.items[3].color, "sheen");
    // The band is 18% of the fill wide and centred at 0.75 x 0.6 = 0.45, so it covers 0.36 to 0.54
    // of the fill.
    const float band = 0.18f * 332.8f, centre = kBar720.left + 0.45f * 332.8f;
    EXPECT_NEAR(centre - band / 2, sheen.left, 1e-2);
    EXPECT_NEAR(centre + band / 2, sheen.right, 1e-2);
    // Vertical fills and tiny values have no sheen.
    EXPECT_EQ(3, PlanFlatBar(Bar(kStyleClassic, 2, kAnimShimmer), 1.0f, 1280, 720, 0.6).count);
    EXPECT_EQ(3, PlanFlatBar(cfg, 0.015f, 1280, 720, 0.6).count);
    // Near the end of its travel the band is clipped to the fill.
    const FlatBarRects end = PlanFlatBar(cfg, 1.0f, 1280, 720, 0.95 / 0.75);
    // At position 0.95 the band would reach 1.04 of the fill. It is shortened to end at the bar's
    // right edge and is not dropped.
    ASSERT_EQ(4, end.count);
    EXPECT_NEAR(kBar720.right, end.items[3].rect.right, 1e-2);
}

TEST(FlatBar, ColourAnimations) {
    ZoneHudCfg cfg = Bar(kStyleClassic, 0, kAnimPulseGlow);
    // t with sin(4.2 t) = 1: p = 1 -> min(20 + 1.1 c, 255).
    const double t = 3.14159265358979 / 8.4;
    // Red would be 20 + 1.1 x 230 = 273 and saturates at 255, while green gives 69.5 and is cut to
    // 69.
    const ZoneColor c = AnimatedBarColor(cfg, t);
    EXPECT_EQ(255, c.r);
    EXPECT_EQ(int(20 + 1.1f * 45), c.g);
    cfg.barAnim = kAnimHeartbeat;
    // Beat window peak: frac(1.15 t) = 0.07.
    const ZoneColor h = AnimatedBarColor(cfg, 0.07 / 1.15);
    // The beat adds 70 at its peak: red saturates from 300 to 255 and green reaches 115.
    EXPECT_EQ(255, h.r);
    EXPECT_EQ(45 + 70, h.g);
    cfg.barAnim = kAnimStatic;
    // The same moment as the beat peak shows that a static bar ignores the time.
    EXPECT_EQ(45, AnimatedBarColor(cfg, 0.07 / 1.15).g);
}

TEST(CustomBar, FillAreaPictureTintAndBorders) {
    ZoneHudCfg cfg = Bar(kStyleCustomPng, 0);
    cfg.barTrackAlpha = 0;
    const CustomBarPlan p = PlanCustomPngBar(cfg, 0.5f, 1280, 720);
    // The bar keeps the flat styles' outer rectangle; the fill area is inset by 5% at each side
    // and 15% at top and bottom, giving 299.52 x 11.088 pixels.
    ExpectRect(kBar720, p.barRect, "bar");
    ExpectRect({kBar720.left + 0.05f * 332.8f, kBar720.top + 0.15f * 15.84f, kBar720.left + 0.95f * 332.8f,
                kBar720.top + 0.85f * 15.84f},
               p.fillArea, "fill area");
    EXPECT_EQ(255, p.pictureTint.a);  // BBGA 0 draws the picture opaque
    EXPECT_EQ(0, p.trackColor.a);
    ASSERT_EQ(4, p.borders.count);
    EXPECT_NEAR(2.0f, p.borders.items[0].rect.Height(), 1e-4);  // BBRD pixels, not scaled
    ExpectColor({0, 0, 0, 235}, p.borders.items[0].color, "border");
    // The border depends on the value too: four rectangles at 0.5, none at 0.1.
    EXPECT_EQ(0, PlanCustomPngBar(cfg, 0.1f, 1280, 720).borders.count);
}

TEST(PercentLabel, HalfReadsFiftyPercent) {
    ZoneHudCfg cfg = Bar(kStyleClassic, 0);
    cfg.barPercent = 1;
    const PercentLabel l = PlanPercentLabel(cfg, 0.5f, 1280, 720);
    ASSERT_TRUE(l.shown);
    EXPECT_STREQ("50%", l.text);
    // The raised factor scales text and offset alike: the label sits 8.5 x 0.72 = 6.12 pixels
    // above the bar's centre line.
    const float k = 0.72f;  // 15.84 / 24 = 0.66 -> clamped up
    EXPECT_FLOAT_EQ(640, l.x);
    EXPECT_FLOAT_EQ(126 - 8.5f * k, l.y);
    EXPECT_FLOAT_EQ(0.34f * k, l.style.scaleX);
    EXPECT_FLOAT_EQ(0.74f * k, l.style.scaleY);
    EXPECT_EQ(211, l.style.edgeColor.a);
    EXPECT_EQ(245, l.style.color.a);
    EXPECT_STREQ("100%", PlanPercentLabel(cfg, 1.7f, 1280, 720).text);
    // Half a percent reads as 1%, so a nearly empty bar is not shown as 0% here.
    EXPECT_STREQ("1%", PlanPercentLabel(cfg, 0.005f, 1280, 720).text);
    cfg.barPercent = 0;
    EXPECT_FALSE(PlanPercentLabel(cfg, 0.5f, 1280, 720).shown);
}

}  // namespace
