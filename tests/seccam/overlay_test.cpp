// CCTV overlay and detection meter, drawn onto a recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "seccam/core/overlay.h"

namespace {

using namespace mod_seccam::core;

struct RecRect {
    float x1, y1, x2, y2;
    Rgba c;
};
// The text is copied into a string because the canvas receives only a pointer, and the caller may
// reuse its buffer after the call.
struct RecText {
    float x, y, sx, sy;
    TextAlign align;
    Rgba c;
    std::string text;
};

// Keeps each drawing call in the order it arrives, so tests can address shapes by position, such
// as the fill of the meter at index 3. Nothing is cleared between draws, which is why each drawing
// gets its own canvas.
class RecordingCanvas final : public CctvCanvas {
public:
    std::vector<RecRect> rects;
    std::vector<RecText> texts;
    int flushes = 0;

    void Rect(float x1, float y1, float x2, float y2, Rgba c) override { rects.push_back({x1, y1, x2, y2, c}); }
    void Text(float x, float y, float sx, float sy, TextAlign a, Rgba c, const char* t) override {
        texts.push_back({x, y, sx, sy, a, c, t});
    }
    void FlushText() override { ++flushes; }

    // Returns the first text that starts with the prefix, or null. The pointer leads into the
    // vector, so it is valid only until the next text is recorded.
    const RecText* Find(const std::string& prefix) const {
        for (const RecText& t : texts) {
            if (t.text.rfind(prefix, 0) == 0) return &t;
        }
        return nullptr;
    }
    // Alpha is compared as well, since the cross and the brackets share a colour and differ only
    // there, with 110 and 170.
    int CountColor(Rgba c) const {
        int n = 0;
        for (const RecRect& r : rects) n += (r.c.r == c.r && r.c.g == c.g && r.c.b == c.b && r.c.a == c.a) ? 1 : 0;
        return n;
    }
};

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SecCamMeterPanel, NothingAtOnePercentOrBelow) {
    for (const float s : {0.0f, 0.01f, -1.0f}) {
        RecordingCanvas c;
        DrawDetectionMeter(c, 1280, 720, s);
        EXPECT_TRUE(c.rects.empty()) << s;
        EXPECT_TRUE(c.texts.empty());
        // Not even a flush is allowed, so the function has to leave before it touches the canvas.
        EXPECT_EQ(0, c.flushes);
    }
}

TEST(SecCamMeterPanel, StateColourTextAndFillByLevel) {
    // The levels sit on the edges. 0.449 prints 44, so the percentage is cut off and not rounded;
    // 0.45 changes the colour, 0.8 also the word, and 3.0 is limited to a full bar.
    const struct {
        float s;
        const char* text;
        Rgba color;
        float fill;
    } rows[] = {
        {0.449f, "DETECTION - 44%", {65, 185, 255, 255}, 0.449f},
        {0.45f, "DETECTION - 45%", {255, 195, 40, 255}, 0.45f},
        {0.8f, "SPOTTED - 80%", {245, 55, 65, 255}, 0.8f},
        {3.0f, "SPOTTED - 100%", {245, 55, 65, 255}, 1.0f},
    };
    for (const auto& row : rows) {
        RecordingCanvas c;
        DrawDetectionMeter(c, 1280, 720, row.s);
        ASSERT_EQ(7u, c.rects.size());  // panel, stripe, bar, fill, three ticks
        ASSERT_EQ(1u, c.texts.size());
        EXPECT_EQ(row.text, c.texts[0].text);
        EXPECT_TRUE(Same(row.color, c.texts[0].c));
        EXPECT_EQ(kAlignCentre, c.texts[0].align);
        // Panel at 1280x720: x1 = 0.955 * 1280 - 240 = 982.4, y1 = 162.
        EXPECT_NEAR(982.4f, c.rects[0].x1, 1e-3f);
        EXPECT_NEAR(162.0f, c.rects[0].y1, 1e-3f);
        EXPECT_NEAR(1222.4f, c.rects[0].x2, 1e-3f);
        EXPECT_NEAR(216.0f, c.rects[0].y2, 1e-3f);
        EXPECT_TRUE(Same(row.color, c.rects[1].c));  // top stripe
        const RecRect& fill = c.rects[3];
        // The bar is 204 pixels wide at this size, so a level of 0.45 fills 91.8 of them.
        EXPECT_NEAR(204.0f * row.fill, fill.x2 - fill.x1, 1e-3f);
        EXPECT_TRUE(Same(row.color, fill.c));
        EXPECT_EQ(1, c.flushes);
    }
}

TEST(SecCamMeterPanel, ScalesWithScreen) {
    RecordingCanvas c;
    DrawDetectionMeter(c, 2560, 1440, 0.5f);
    // Sizes double with the screen, but the right edge stays at 0.955 of the width: 2444.8 - 480 =
    // 1964.8.
    EXPECT_NEAR(0.955f * 2560 - 480.0f, c.rects[0].x1, 1e-3f);
    EXPECT_NEAR(108.0f, c.rects[0].y2 - c.rects[0].y1, 1e-3f);
    EXPECT_NEAR(0.84f, c.texts[0].sx, 1e-5f);
    EXPECT_NEAR(1.76f, c.texts[0].sy, 1e-5f);
}

// Describes a shown overlay at terminal 2. The labels checked below print the camera number, the
// count and the terminal from this state.
OverlayState Overlay(int camNo, int live, int camCount = 4) { return {1, camNo, 10, live, camCount, 2}; }

TEST(SecCamCctv, LiveViewHasCrossRecordingMarkAndLabels) {
    RecordingCanvas c;
    std::uint32_t seed = kNoiseSeedStart;
    DrawCctvOverlay(c, 1280, 720, 1200, Overlay(7, 1), {13, 5}, seed);
    // A live picture has no static, so it must leave the noise generator where it was.
    EXPECT_EQ(kNoiseSeedStart, seed);
    EXPECT_TRUE(Same({8, 18, 22, 26}, c.rects[0].c));
    EXPECT_EQ(4, c.CountColor({210, 235, 230, 110}));   // cross
    EXPECT_EQ(8, c.CountColor({210, 235, 230, 170}));   // brackets
    EXPECT_EQ(1, c.CountColor({235, 35, 35, 240}));     // 1200 / 600 = 2: mark on
    ASSERT_NE(nullptr, c.Find("REC   CAM 07   |   LIVE"));
    EXPECT_EQ(kAlignLeft, c.Find("REC")->align);
    // Hours and minutes come from the clock passed in, the seconds from the time in milliseconds:
    // 1200 / 1000 = 1.
    const RecText* clock = c.Find("13:05:01");
    ASSERT_NE(nullptr, clock);
    EXPECT_EQ(kAlignRight, clock->align);
    EXPECT_NEAR(1280.0f - 0.042f * 1280.0f, clock->x, 1e-3f);
    EXPECT_NE(nullptr, c.Find("TERMINAL #2   |   CAM 7 / 4   |   [LEFT/RIGHT] SWITCH   |   [F / ENTER] EXIT"));
    EXPECT_EQ(nullptr, c.Find("NO SIGNAL"));
    EXPECT_EQ(1, c.flushes);

    RecordingCanvas off;
    DrawCctvOverlay(off, 1280, 720, 1800, Overlay(12, 1), {0, 0}, seed);
    EXPECT_EQ(0, off.CountColor({235, 35, 35, 240}));  // 1800 / 600 = 3: mark off
    // The 0 is a fixed prefix and not padding, so camera 12 reads 012.
    EXPECT_NE(nullptr, off.Find("REC   CAM 012   |   LIVE"));
}

TEST(SecCamCctv, OfflineViewShowsStaticThatChangesEveryFrame) {
    RecordingCanvas a, b;
    std::uint32_t seed = kNoiseSeedStart;
    DrawCctvOverlay(a, 1280, 720, 0, Overlay(3, 0, 0), {0, 0}, seed);
    const std::uint32_t afterFirst = seed;
    EXPECT_NE(kNoiseSeedStart, afterFirst);
    // Time and state are the same as in the first draw, so only the seed carried over can change
    // the static.
    DrawCctvOverlay(b, 1280, 720, 0, Overlay(3, 0, 0), {0, 0}, seed);
    EXPECT_NE(afterFirst, seed);
    EXPECT_TRUE(Same({8, 18, 22, 195}, a.rects[0].c));
    EXPECT_EQ(0, a.CountColor({210, 235, 230, 110}));
    EXPECT_EQ(0, a.CountColor({235, 35, 35, 240}));
    EXPECT_NE(nullptr, a.Find("OFFLINE   CAM 03"));
    EXPECT_EQ(nullptr, a.Find("REC"));
    EXPECT_NE(nullptr, a.Find("NO SIGNAL"));
    EXPECT_NE(nullptr, a.Find("CAMERA OFFLINE OR DESTROYED"));
    EXPECT_NE(nullptr, a.Find("TERMINAL #2   |   CAM 3 / 1   |"));  // count 0 printed as 1

    // 48 static bands right after the tint, grey 40..124 at alpha 88, each 1.5..8.5 px high.
    bool differs = false;
    for (int i = 1; i <= 48; ++i) {
        const RecRect& band = a.rects[i];
        EXPECT_EQ(88, band.c.a);
        EXPECT_EQ(band.c.r, band.c.g);
        EXPECT_GE(band.c.r, 40);
        EXPECT_LE(band.c.r, 124);
        EXPECT_GE(band.y2 - band.y1, 1.5f);
        EXPECT_LE(band.y2 - band.y1, 8.5f);
        // A single band at another height is enough, because two random bands may fall on the same
        // place.
        differs |= band.y1 != b.rects[i].y1;
    }
    EXPECT_TRUE(differs);
}

TEST(SecCamCctv, FirstStaticBandFollowsTheGenerator) {
    RecordingCanvas c;
    std::uint32_t seed = kNoiseSeedStart;
    DrawCctvOverlay(c, 1000, 500, 0, Overlay(1, 0), {0, 0}, seed);
    // Each band takes three numbers in this order: top, height, brightness. The remainders set the
    // ranges: t % 8 + 1.5 gives 1.5 to 8.5 pixels and b % 85 + 40 gives 40 to 124. Another order
    // would change the picture for the same seed.
    const std::uint32_t o = NextNoise(kNoiseSeedStart), t = NextNoise(o), b = NextNoise(t);
    EXPECT_FLOAT_EQ(static_cast<float>(o % 1000) / 1000.0f * 500.0f, c.rects[1].y1);
    EXPECT_FLOAT_EQ(static_cast<float>(t % 8) + 1.5f, c.rects[1].y2 - c.rects[1].y1);
    EXPECT_EQ(b % 85 + 40, c.rects[1].c.r);
}

// Recognises scanlines by their colour and returns how many there are. The spacing is taken from
// the first two only and is 0 when there are fewer.
int CountScanlines(const RecordingCanvas& c, float* spacing) {
    std::vector<float> ys;
    for (const RecRect& r : c.rects) {
        if (Same({0, 0, 0, 22}, r.c)) ys.push_back(r.y1);
    }
    *spacing = ys.size() > 1 ? ys[1] - ys[0] : 0;
    return static_cast<int>(ys.size());
}

TEST(SecCamCctv, ScanlineSpacingFourFromNineHundredPixels) {
    // Lines start at the top edge, so 900 / 4 gives 225, while 899 / 3 gives 300 because the last
    // line at 897 still fits.
    for (const auto& [h, step, count] : {std::tuple{900.0f, 4.0f, 225}, std::tuple{899.0f, 3.0f, 300}}) {
        RecordingCanvas c;
        std::uint32_t seed = kNoiseSeedStart;
        DrawCctvOverlay(c, 1600, h, 0, Overlay(1, 1), {0, 0}, seed);
        float spacing = 0;
        EXPECT_EQ(count, CountScanlines(c, &spacing)) << h;
        EXPECT_EQ(step, spacing);
    }
}

TEST(SecCamCctv, RollingBandMovesDownAtOneHundredTenPixelsPerSecond) {
    const Rgba band{160, 220, 215, 9};
    // Draws a fresh frame for the given time and returns the top of the rolling band. If none is
    // drawn, -1000 lies far from every expected position and fails the check.
    auto bandTop = [&](std::uint32_t now) {
        RecordingCanvas c;
        std::uint32_t seed = kNoiseSeedStart;
        DrawCctvOverlay(c, 1280, 720, now, Overlay(1, 1), {0, 0}, seed);
        for (const RecRect& r : c.rects) {
            if (Same(band, r.c)) return r.y1;
        }
        return -1000.0f;
    };
    EXPECT_NEAR(-45.0f, bandTop(0), 1e-3f);
    EXPECT_NEAR(110.0f - 45.0f, bandTop(1000), 1e-3f);
    // After 7 s the band has travelled 770 pixels, still less than the 810 after which it starts
    // over, so its top is at 725, just past the bottom of the screen.
    EXPECT_NEAR(std::fmod(7000.0f * 0.11f, 810.0f) - 45.0f, bandTop(7000), 1e-3f);
}

}  // namespace
