// Geometric outlines, bar animation frames and pixels, and the procedural bar images.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "zones/hud/core/bar_anim.h"
#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/cavity_bar_painter.h"
#include "zones/hud/core/geo_bar_painter.h"
#include "zones/hud/core/geo_shapes.h"

namespace {

using namespace mod_zones;

TEST(GeoShapes, InsideAndOutsidePoints) {
    struct Case { int style; float x, y; bool inside; };
    const Case cases[] = {
        {kStyleRing, 0.7f, 0, true},       {kStyleRing, 0.3f, 0, false},
        {kStyleRing, 0.95f, 0, false},     {kStyleRing, 0, -0.7f, true},
        {kStylePie, 0, 0, true},           {kStylePie, 0.6f, 0.6f, true},
        {kStylePie, 0.7f, 0.7f, false},    {kStyleTriangle, 0, 0.5f, true},
        {kStyleTriangle, 0, -0.9f, false}, {kStyleTriangle, 0.8f, -0.5f, false},
        {kStyleTrapezoid, 0.85f, 0.6f, true}, {kStyleTrapezoid, 0.85f, -0.6f, false},
        {kStylePentagon, 0, -0.8f, true},  {kStylePentagon, 0.8f, 0.8f, false},
        {kStyleHexagon, 0.75f, 0, true},   {kStyleHexagon, 0, -0.9f, false},
        {kStyleClassic, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, EvalGeoShapeSDF(c.style, c.x, c.y) < 0) << c.style << " (" << c.x << "," << c.y << ")";
    // Distances, not just signs.
    EXPECT_NEAR(-0.14f, EvalGeoShapeSDF(kStyleRing, 0.7f, 0), 1e-5);
    EXPECT_NEAR(0.1f, EvalGeoShapeSDF(kStylePie, 0, 1.0f), 1e-5);
    EXPECT_NEAR(-0.64f, EvalGeoShapeSDF(kStyleTrapezoid, 0, 0), 1e-5);
    EXPECT_NEAR(-0.88f * std::cos(3.14159265f / 6), EvalGeoShapeSDF(kStyleHexagon, 0, 0), 1e-5);
}

TEST(BarAnim, FrameValues) {
    const BarAnimFrame f0 = MakeBarAnimFrame(0);
    EXPECT_FLOAT_EQ(0.5f, f0.pulse);
    EXPECT_FLOAT_EQ(0.0f, f0.beat);
    EXPECT_FLOAT_EQ(-0.25f, f0.sweep);
    EXPECT_FLOAT_EQ(0.0f, f0.scan);
    EXPECT_TRUE(f0.glitchOn);
    EXPECT_EQ(0, f0.glitchLine);
    const BarAnimFrame f1 = MakeBarAnimFrame(1.5);  // n = 24: not divisible by 7 or 13
    EXPECT_NEAR(0.95f * 1.5f > 1 ? 2 - 0.95f * 1.5f : 0.95f * 1.5f, f1.scan, 1e-5);
    EXPECT_NEAR(std::fmod(0.65 * 1.5, 1.5) - 0.25, f1.sweep, 1e-5);
    EXPECT_FALSE(f1.glitchOn);
    EXPECT_EQ((37 * 24) % 9, f1.glitchLine);
    EXPECT_TRUE(MakeBarAnimFrame(13 / 16.0 + 0.001).glitchOn);
    // Second beat window at frac 0.29: 0.75.
    EXPECT_NEAR(0.75f, HeartbeatAt(0.29 / 1.15), 1e-4);
    EXPECT_FLOAT_EQ(0.0f, HeartbeatAt(0.18 / 1.15));
}

TEST(BarAnim, PixelChanges) {
    BarAnimFrame f = MakeBarAnimFrame(0);
    float r = 100, g = 100, b = 100;
    ApplyBarAnimPixel(kAnimStatic, f, 0, 0.5f, 0.5f, 0.5f, r, g, b);
    EXPECT_FLOAT_EQ(100, r);
    ApplyBarAnimPixel(kAnimPulseGlow, f, 0, 0.5f, 0.5f, 0.5f, r, g, b);  // pulse 0.5
    EXPECT_FLOAT_EQ(100 * 0.96f + 9, r);
    r = g = b = 100;
    ApplyBarAnimPixel(kAnimGlitch, f, 3, 0, 0, 0, r, g, b);  // row 3: line 0
    EXPECT_FLOAT_EQ(220, r);
    EXPECT_FLOAT_EQ(60, g);
    EXPECT_FLOAT_EQ(250, b);
    r = g = b = 100;
    ApplyBarAnimPixel(kAnimGlitch, f, 5, 0, 0, 0, r, g, b);  // row 5: line 1
    EXPECT_FLOAT_EQ(100, r);
    r = g = b = 200;
    ApplyBarAnimPixel(kAnimShimmer, f, 0, -0.25f, 0, 0.5f, r, g, b);  // on the sweep: +135, clamped
    EXPECT_FLOAT_EQ(255, r);
    r = g = b = 100;
    ApplyBarAnimPixel(kAnimScanline, f, 4, 0.5f, 0, 0, r, g, b);  // far from the scan, row 4 darkened
    EXPECT_FLOAT_EQ(84, r);
    r = g = b = 0;
    ApplyBarAnimPixel(kAnimRainbow, f, 0, 0, 0, 0, r, g, b);  // hue 0: red with green ramp 0
    EXPECT_FLOAT_EQ(235, r);
    EXPECT_FLOAT_EQ(0, g);
    r = g = b = 0;
    ApplyBarAnimPixel(kAnimFireHeat, f, 0, 0, 0, 1, r, g, b);  // y = 1: heat only from the wave
    const float heat = (0.5f + 0.5f * std::sin(0.0f) * std::cos(11.0f)) * 0.45f;
    EXPECT_NEAR(255 * heat, r, 1e-3);
}

struct Image {
    std::vector<std::uint8_t> px;
    int w;
    const std::uint8_t* At(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
};

Image Geo(const ZoneHudCfg& cfg, float value, std::uint32_t step = 0) {
    const auto painter = std::make_unique<GeoBarPainter>();
    painter->Paint(MakeGeoBarKey(cfg, value, step));
    const std::uint8_t* px = painter->Pixels();
    return {std::vector<std::uint8_t>(px, px + kGeoImageSide * kGeoImageSide * 4), kGeoImageSide};
}

ZoneHudCfg GeoCfg(int style, int pattern = kPatternSolid) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barStyle = style;
    cfg.barDir = 0;
    cfg.fillPattern = pattern;
    cfg.barAnim = kAnimStatic;
    cfg.barAlpha = 255;
    cfg.barTrackAlpha = 255;
    return cfg;
}

TEST(GeoImage, PieQuarterFillsClockwiseFromTheTop) {
    const Image img = Geo(GeoCfg(kStylePie), 0.25f);
    // Upper right quadrant: fill colour 1 (red 230, 45, 45), BGRA order.
    const std::uint8_t* filled = img.At(110, 50);
    EXPECT_EQ(45, filled[0]);
    EXPECT_EQ(230, filled[2]);
    EXPECT_EQ(255, filled[3]);
    // Lower left: track (18, 22, 28).
    const std::uint8_t* empty = img.At(50, 110);
    EXPECT_EQ(28, empty[0]);
    EXPECT_EQ(18, empty[2]);
    // Corners are outside the disc and its ring.
    EXPECT_EQ(0, img.At(0, 0)[3]);
    EXPECT_EQ(0, img.At(159, 159)[3]);
    // Just outside the disc, inside the border ring (bt = 0.044): ring colour.
    const std::uint8_t* ring = img.At(80, 5);  // y = -0.93
    EXPECT_EQ(18, ring[0]);
    EXPECT_EQ(12, ring[2]);
    EXPECT_EQ(std::uint8_t(0.94f * 255 + 0.5f), ring[3]);
}

TEST(GeoImage, RingHoleIsTransparentAndDirectionReverses) {
    ZoneHudCfg cfg = GeoCfg(kStyleRing);
    EXPECT_EQ(0, Geo(cfg, 1.0f).At(80, 80)[3]);
    cfg.barDir = 1;  // counter-clockwise: the upper left fills first
    const Image img = Geo(cfg, 0.25f);
    EXPECT_EQ(230, img.At(30, 40)[2]);
    EXPECT_EQ(18, img.At(130, 40)[2]);
}

TEST(GeoImage, LinearDirectionsOnAHexagon) {
    struct Case { int dir; int fx, fy; int ex, ey; };
    for (const Case c : {Case{0, 40, 80, 120, 80}, Case{1, 120, 80, 40, 80}, Case{2, 80, 130, 80, 30}, Case{3, 80, 30, 80, 130}}) {
        ZoneHudCfg cfg = GeoCfg(kStyleHexagon);
        cfg.barDir = c.dir;
        const Image img = Geo(cfg, 0.5f);
        EXPECT_EQ(230, img.At(c.fx, c.fy)[2]) << "dir " << c.dir;
        EXPECT_EQ(18, img.At(c.ex, c.ey)[2]) << "dir " << c.dir;
    }
}

TEST(GeoImage, EveryGeometricStyleAtHalfValueAndBothHorizontalDirections) {
    // Share of the shape's opaque inner pixels that show colour 1: about half, on the side the
    // fill starts from (clockwise from the top for the ring and pie).
    for (int style = kStyleRing; style <= kStyleHexagon; ++style) {
        for (int dir : {0, 1}) {
            ZoneHudCfg cfg = GeoCfg(style);
            cfg.barDir = dir;
            cfg.barBorder = 0;
            const Image img = Geo(cfg, 0.5f);
            int filled = 0, inside = 0, filledLeft = 0;
            for (int y = 0; y < kGeoImageSide; ++y)
                for (int x = 0; x < kGeoImageSide; ++x) {
                    const std::uint8_t* p = img.At(x, y);
                    if (p[3] != 255) continue;
                    ++inside;
                    if (p[2] == 230) {
                        ++filled;
                        filledLeft += x < kGeoImageSide / 2;
                    }
                }
            ASSERT_GT(inside, 1000) << style;
            const float share = float(filled) / inside;
            const bool angular = style <= kStylePie;
            if (angular) {
                EXPECT_NEAR(0.5f, share, 0.03f) << "style " << style << " dir " << dir;
            } else {
                // The linear position runs over [-0.9, 0.9]: half the value is the middle column.
                EXPECT_GT(share, 0.3f) << "style " << style << " dir " << dir;
                EXPECT_LT(share, 0.7f) << "style " << style << " dir " << dir;
            }
            // Left to right fills the left half; clockwise from the top fills the right half.
            const float leftShare = filled ? float(filledLeft) / filled : 0;
            if ((dir == 0) != angular)
                EXPECT_GT(leftShare, 0.95f) << "style " << style;
            else
                EXPECT_LT(leftShare, 0.05f) << "style " << style;
        }
    }
}

TEST(GeoImage, PatternsAndAlphas) {
    // Gradient from colour 1 (green 45) towards colour 2 (yellow, green 210) along the fill.
    const Image grad = Geo(GeoCfg(kStyleTrapezoid, kPatternGradient), 1.0f);
    EXPECT_NEAR(45 + 165 * 0.122f, grad.At(25, 120)[1], 2);   // p = 0.122
    EXPECT_NEAR(45 + 165 * 0.886f, grad.At(135, 120)[1], 2);  // p = 0.886
    // Hazard stripes: bit 3 of (i + j) picks colour 2.
    const Image hazard = Geo(GeoCfg(kStylePie, kPatternHazard), 1.0f);
    EXPECT_EQ(230, hazard.At(70, 60)[2]);  // 130: bit 3 clear
    EXPECT_EQ(240, hazard.At(70, 66)[2]);  // 136: bit 3 set
    // Segments leave gaps showing the track.
    const Image seg = Geo(GeoCfg(kStyleHexagon, kPatternSegmented), 1.0f);
    int gaps = 0;
    for (int i = 10; i < 150; ++i) gaps += seg.At(i, 80)[2] == 18;
    EXPECT_GT(gaps, 15);
    EXPECT_LT(gaps, 40);
    // Half-transparent fill over a transparent track.
    ZoneHudCfg cfg = GeoCfg(kStylePie);
    cfg.barAlpha = 128;
    cfg.barTrackAlpha = 0;
    cfg.barBorder = 0;
    const Image half = Geo(cfg, 1.0f);
    EXPECT_EQ(128, half.At(80, 80)[3]);
    EXPECT_EQ(230, half.At(80, 80)[2]);
}

TEST(GeoImage, KeyChangesOnlyWithItsInputs) {
    ZoneHudCfg cfg = GeoCfg(kStylePie);
    const GeoBarKey a = MakeGeoBarKey(cfg, 0.5001f, 100);
    EXPECT_TRUE(a == MakeGeoBarKey(cfg, 0.5004f, 200));  // same 1/1000, static: time ignored
    EXPECT_FALSE(a == MakeGeoBarKey(cfg, 0.502f, 100));
    cfg.fillPattern = 5;
    EXPECT_EQ(4, MakeGeoBarKey(cfg, 0.5f, 0).pattern);
    cfg.barAnim = kAnimPlasma;
    EXPECT_FALSE(MakeGeoBarKey(cfg, 0.5f, 1) == MakeGeoBarKey(cfg, 0.5f, 2));
}

Image Cavity(const ZoneHudCfg& cfg, float value, const FillPicture& fill = {}) {
    const auto painter = std::make_unique<CavityBarPainter>();
    painter->Paint(MakeCavityBarKey(cfg, value, 0, fill), fill);
    const std::uint8_t* px = painter->Pixels();
    return {std::vector<std::uint8_t>(px, px + kCavityImageWidth * kCavityImageHeight * 4), kCavityImageWidth};
}

// A bar image sees its value in whole pixels of its fill: a smaller change keeps its key.
TEST(BarValue, QuantisedToThePixelsOfTheFill) {
    struct Case {
        const char* name;
        float value, fillPixels, expected;
    } const cases[] = {
        {"half a pixel below a step", 0.5f - 0.4f / 144, 144, 0.5f},
        {"just past half a pixel", 0.5f + 0.6f / 144, 144, 73.0f / 144},
        {"ends stay exact", 1.0f, 144, 1.0f},
        {"empty stays exact", 0.0f, 144, 0.0f},
        {"out of range clamped", 1.7f, 144, 1.0f},
        {"no pixels: unchanged", 0.3337f, 0, 0.3337f},
        {"NaN pixels: unchanged", 0.25f, std::nanf(""), 0.25f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.expected, QuantiseBarValue(c.value, c.fillPixels)) << c.name;

    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barStyle = kStyleHexagon;
    const HudRect wide{0, 0, 500, 24};  // the image's 160 pixels decide: 0.9 x 160 = 144 along x
    EXPECT_FLOAT_EQ(144.0f, GeoFillPixels(cfg, wide));
    const float pixels = GeoFillPixels(cfg, wide);
    EXPECT_EQ(MakeGeoBarKey(cfg, QuantiseBarValue(0.5f, pixels), 0),
              MakeGeoBarKey(cfg, QuantiseBarValue(0.5f + 0.3f / 144, pixels), 0));
    EXPECT_NE(MakeGeoBarKey(cfg, QuantiseBarValue(0.5f, pixels), 0),
              MakeGeoBarKey(cfg, QuantiseBarValue(0.5f + 1.0f / 144, pixels), 0));
    cfg.barStyle = kStyleRing;  // around the ring: pi x 0.9 x the smaller side
    EXPECT_NEAR(3.14159f * 0.9f * 24, GeoFillPixels(cfg, wide), 0.01f);
    EXPECT_FLOAT_EQ(32.0f, ImageFillPixels(2, {0, 0, 500, 90}, kCavityImageWidth, kCavityImageHeight));
}

TEST(CavityImage, CutToTheValueWithAOnePixelEdge) {
    ZoneHudCfg cfg = GeoCfg(kStyleCustomPng);
    const Image img = Cavity(cfg, 0.502f);  // 128.5 columns
    EXPECT_EQ(255, img.At(127, 16)[3]);
    EXPECT_EQ(131, img.At(128, 16)[3]);
    EXPECT_EQ(0, img.At(129, 16)[3]);
    EXPECT_EQ(0, Cavity(cfg, 0.375f).At(96, 16)[3]);
    EXPECT_EQ(255, Cavity(cfg, 0.375f).At(95, 16)[3]);
    cfg.barDir = 2;  // bottom to top on 32 rows
    const Image up = Cavity(cfg, 0.5f);
    EXPECT_EQ(255, up.At(10, 31)[3]);
    EXPECT_EQ(0, up.At(10, 0)[3]);
}

TEST(CavityImage, PatternsShapesAndFillPicture) {
    ZoneHudCfg cfg = GeoCfg(kStyleCustomPng, kPatternGradient);
    const Image grad = Cavity(cfg, 1.0f);
    EXPECT_EQ(std::min(230 + 28, 255), grad.At(0, 2)[2]);  // upper rows brightened
    EXPECT_EQ(45, grad.At(0, 20)[1]);
    cfg.fillPattern = kPatternHazard;
    const Image hazard = Cavity(cfg, 1.0f);
    EXPECT_EQ(230, hazard.At(0, 20)[2]);   // (0 + 20) / 9 = 2: colour 1
    EXPECT_EQ(240, hazard.At(0, 11)[2]);   // 11 / 9 = 1: colour 2
    cfg.fillPattern = kPatternSolid;
    cfg.fillShape = 2;  // pie: corners cut away, unfilled part shows the track
    const Image pie = Cavity(cfg, 0.25f);
    EXPECT_EQ(0, pie.At(0, 0)[3]);
    EXPECT_EQ(16, pie.At(100, 24)[2]);  // lower left of the disc: track
    EXPECT_EQ(230, pie.At(150, 8)[2]);  // upper right: fill
    // Custom fill picture sampled at (u, v), its alpha multiplying the fill alpha.
    std::vector<std::uint8_t> pic(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        pic[i * 4 + 0] = 10;
        pic[i * 4 + 1] = 20;
        pic[i * 4 + 2] = 30;
        pic[i * 4 + 3] = 128;
    }
    cfg.fillShape = 0;
    cfg.fillPattern = kPatternCustomFill;
    const Image custom = Cavity(cfg, 1.0f, FillPicture{pic.data(), 4, 4});
    EXPECT_EQ(30, custom.At(5, 5)[2]);
    EXPECT_EQ(10, custom.At(5, 5)[0]);
    EXPECT_EQ(128, custom.At(5, 5)[3]);
}

}  // namespace
