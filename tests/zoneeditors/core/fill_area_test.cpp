// The fill area of custom-picture bars: the enclosed empty area of a bar picture, the fit to it,
// the handles, drags and nudges, and the two ratio fits.
#include "zones/editors/core/fill_area_edit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace mod_zones;

// A BGRA picture painted with rectangles.
struct Picture {
    int w, h;
    std::vector<std::uint8_t> px;
    // The members are initialised in declaration order, so w, h and the zeroed px are ready before
    // Fill writes through them. The cast makes the size product run in std::size_t rather than
    // int.
    Picture(int width, int height, std::uint32_t argb) : w(width), h(height), px(std::size_t(width) * height * 4) {
        Fill(0, 0, width - 1, height - 1, argb);
    }
    // Inclusive pixel rectangle.
    Picture& Fill(int x0, int y0, int x1, int y1, std::uint32_t argb) {
        // Both ends are painted, so Fill(3, 3, 28, 12) covers 26 x 10 pixels. Nothing is clipped:
        // the corners must lie inside the picture.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Rows follow each other without padding, four bytes to a pixel.
                std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
                // The colour is 0xAARRGGBB and goes out byte by byte from blue up to alpha, so the
                // result doesn't depend on the machine's byte order.
                p[0] = argb & 0xFF;
                p[1] = (argb >> 8) & 0xFF;
                p[2] = (argb >> 16) & 0xFF;
                p[3] = argb >> 24;
            }
        return *this;
    }
    EnclosedArea Area() const { return FindEnclosedEmptyArea(px.data(), w, h); }
};

// The top byte is the alpha: kFaint has 0x27 = 39 and kAlpha40 has 0x28 = 40, one on each side of
// the emptiness limit. The darkest channel of kNearWhite is 0xEF = 239, which still has to pass as
// white.
constexpr std::uint32_t kClear = 0x00000000, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080,
                        kNearWhite = 0xFFF0EFF5, kFaint = 0x27FF0000, kAlpha40 = 0x28FF0000;

TEST(EnclosedArea, Table) {
    struct Case {
        const char* what;
        Picture pic;
        EnclosedArea want;
    };
    // Each expected area is the pixel count followed by the inclusive minX, minY, maxX, maxY. The
    // count sums separate enclosed regions: in the diagonal case the 6 x 6 hole gives 36, and
    // (1,1), (2,2) and (3,3) add 3. The pixel at (0,0) lies on the border and so belongs to the
    // outside.
    const Case cases[] = {
        {"transparent hole in an opaque frame", Picture(32, 16, kClear).Fill(0, 0, 31, 15, kGrey).Fill(3, 3, 28, 12, kClear),
         {26 * 10, 3, 3, 28, 12}},
        {"frame drawn on a transparent picture: the outside is reached from the border",
         Picture(32, 16, kClear).Fill(2, 2, 29, 13, kBlack).Fill(4, 4, 27, 11, kClear), {24 * 8, 4, 4, 27, 11}},
        {"fully transparent picture: nothing enclosed", Picture(16, 16, kClear), {}},
        {"opening in the frame lets the flood in", Picture(32, 16, kGrey).Fill(3, 3, 28, 12, kClear).Fill(10, 0, 11, 2, kClear),
         {}},
        {"a diagonal gap does not connect (four neighbours)",
         Picture(16, 16, kGrey).Fill(4, 4, 9, 9, kClear).Fill(3, 3, 3, 3, kClear).Fill(2, 2, 2, 2, kClear)
             .Fill(1, 1, 1, 1, kClear).Fill(0, 0, 0, 0, kClear),
         {36 + 3, 1, 1, 9, 9}},
        {"white background, black frame, white inside", Picture(32, 32, kWhite).Fill(4, 4, 27, 27, kBlack)
             .Fill(6, 6, 25, 25, kNearWhite), {20 * 20, 6, 6, 25, 25}},
        {"three white corners are enough", Picture(32, 32, kWhite).Fill(4, 4, 27, 27, kBlack).Fill(6, 6, 25, 25, kWhite)
             .Fill(31, 31, 31, 31, kBlack), {20 * 20, 6, 6, 25, 25}},
        {"two white corners: white is not empty", Picture(32, 32, kWhite).Fill(4, 4, 27, 27, kBlack)
             .Fill(6, 6, 25, 25, kWhite).Fill(31, 31, 31, 31, kBlack).Fill(0, 31, 0, 31, kBlack), {}},
        {"alpha 39 is empty, 40 is not", Picture(16, 16, kGrey).Fill(4, 4, 7, 7, kFaint).Fill(8, 4, 11, 7, kAlpha40),
         {16, 4, 4, 7, 7}},
        {"7 x 7 is too small", Picture(7, 7, kGrey).Fill(2, 2, 4, 4, kClear), {}},
        {"8 x 8 is measured", Picture(8, 8, kGrey).Fill(2, 2, 4, 4, kClear), {9, 2, 2, 4, 4}},
    };
    for (const Case& c : cases) {
        const EnclosedArea a = c.pic.Area();
        EXPECT_EQ(a.count, c.want.count) << c.what;
        // An area with a count of 0 has no meaningful bounds, so they are compared only when both
        // sides found something. A wrong count has already failed above.
        if (a.count && c.want.count) {
            EXPECT_EQ(a.minX, c.want.minX) << c.what;
            EXPECT_EQ(a.minY, c.want.minY) << c.what;
            EXPECT_EQ(a.maxX, c.want.maxX) << c.what;
            EXPECT_EQ(a.maxY, c.want.maxY) << c.what;
        }
    }
    // A null picture must give an empty result even with a plausible size.
    EXPECT_EQ(FindEnclosedEmptyArea(nullptr, 16, 16).count, 0);
}

// The inclusive pixel bounds become fractions of the picture, with one added to the far edge. For
// 64 x 16 with bounds 8, 4, 55, 11 that is 8/64 = 0.125, 4/16 = 0.25, 56/64 = 0.875 and 12/16 =
// 0.75.
TEST(FillAreaFit, Table) {
    struct Case {
        const char* what;
        BarPictureShape shape;
        FillArea want;
    } const cases[] = {
        {"hole of a 64 x 16 picture", {64, 16, 300, 75, {400, 8, 4, 55, 11}}, {0.125f, 0.25f, 0.875f, 0.75f}},
        {"31 pixels: defaults", {64, 16, 64, 16, {31, 8, 4, 55, 11}}, kDefaultFillArea},
        {"32 pixels: fitted", {64, 16, 64, 16, {32, 8, 4, 55, 11}}, {0.125f, 0.25f, 0.875f, 0.75f}},
        {"no picture: defaults", {0, 0, 0, 0, {400, 8, 4, 55, 11}}, kDefaultFillArea},
        {"a start past 0.96 is held there", {64, 64, 64, 64, {64, 63, 0, 63, 63}}, {0.96f, 0.0f, 1.0f, 1.0f}},
        {"a thin column keeps 0.04", {64, 64, 64, 64, {64, 10, 0, 10, 63}}, {10 / 64.0f, 0.0f, 10 / 64.0f + 0.04f, 1.0f}},
    };
    for (const Case& c : cases) {
        ZoneHudCfg bar = MakeDefaultHudCfg(0);
        // These values match none of the fitted results in the table, so a fit that left the bar
        // untouched would be noticed in those rows.
        SetFillArea(bar, {0.3f, 0.3f, 0.6f, 0.6f});
        FitFillAreaToShape(c.shape, bar);
        EXPECT_FLOAT_EQ(bar.fillX1, c.want.x1) << c.what;
        EXPECT_FLOAT_EQ(bar.fillY1, c.want.y1) << c.what;
        EXPECT_FLOAT_EQ(bar.fillX2, c.want.x2) << c.what;
        EXPECT_FLOAT_EQ(bar.fillY2, c.want.y2) << c.what;
    }
}

// A corner still catches the cursor 9 pixels away on both axes, as (109,59) shows. An edge catches
// it at 8 pixels but not at 9. The edge handles sit at the midpoints only: (110,51) is almost on
// the top edge, yet it moves the whole area.
TEST(FillAreaHandles, Table) {
    const Box area{100, 50, 300, 90};
    struct Case {
        float x, y;
        int mode;
    } const cases[] = {
        {100, 50, kDragFillTL}, {109, 59, kDragFillTL}, {100, 90, kDragFillBL}, {300, 50, kDragFillTR},
        {291, 99, kDragFillBR}, {100, 70, kDragFillLeft}, {92, 78, kDragFillLeft}, {300, 70, kDragFillRight},
        {200, 50, kDragFillTop}, {200, 90, kDragFillBottom}, {200, 70, kDragFillMove}, {110, 51, kDragFillMove},
        {309, 70, 0}, {200, 40, 0}, {91, 70, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FillAreaHandleAt(area, c.x, c.y), c.mode) << c.x << "," << c.y;
}

TEST(FillAreaDrag, Table) {
    // The area is 0.8 wide and 0.6 high. A move keeps that size and stops at the picture's border,
    // so a step of 0.5 right ends at x1 = 0.2 with x2 = 1. A resize keeps at least 0.04, so the
    // left edge stops at 0.9 - 0.04 = 0.86.
    const FillArea o{0.1f, 0.2f, 0.9f, 0.8f};
    struct Case {
        int mode;
        float dx, dy;
        FillArea want;
    } const cases[] = {
        {kDragFillMove, 0.05f, 0.1f, {0.15f, 0.3f, 0.95f, 0.9f}},
        {kDragFillMove, 0.5f, 0.5f, {0.2f, 0.4f, 1.0f, 1.0f}},
        {kDragFillMove, -1, -1, {0, 0, 0.8f, 0.6f}},
        {kDragFillTL, 0.1f, 0.1f, {0.2f, 0.3f, 0.9f, 0.8f}},
        {kDragFillTL, 2, 2, {0.86f, 0.76f, 0.9f, 0.8f}},
        {kDragFillTL, -2, -2, {0, 0, 0.9f, 0.8f}},
        {kDragFillBR, 0.5f, 0.5f, {0.1f, 0.2f, 1.0f, 1.0f}},
        {kDragFillBR, -2, -2, {0.1f, 0.2f, 0.14f, 0.24f}},
        {kDragFillTR, 0.05f, -0.1f, {0.1f, 0.1f, 0.95f, 0.8f}},
        {kDragFillBL, -0.05f, 0.1f, {0.05f, 0.2f, 0.9f, 0.9f}},
        {kDragFillLeft, -0.5f, 0.3f, {0, 0.2f, 0.9f, 0.8f}},
        {kDragFillRight, -0.2f, 0.3f, {0.1f, 0.2f, 0.7f, 0.8f}},
        {kDragFillTop, 0.3f, 0.1f, {0.1f, 0.3f, 0.9f, 0.8f}},
        {kDragFillBottom, 0.3f, -0.1f, {0.1f, 0.2f, 0.9f, 0.7f}},
    };
    for (const Case& c : cases) {
        // The offsets are measured from the area at the start of the drag, not from the previous
        // result, so the cases are independent of each other.
        const FillArea a = DragFillArea(c.mode, o, c.dx, c.dy);
        EXPECT_NEAR(a.x1, c.want.x1, 1e-6) << c.mode;
        EXPECT_NEAR(a.y1, c.want.y1, 1e-6) << c.mode;
        EXPECT_NEAR(a.x2, c.want.x2, 1e-6) << c.mode;
        EXPECT_NEAR(a.y2, c.want.y2, 1e-6) << c.mode;
    }
    // The area from the top-left far past the bottom-right corner stays a valid BCX1..BCY2.
    const FillArea far = DragFillArea(kDragFillTL, {0.0f, 0.0f, 1.0f, 1.0f}, 5, 5);
    // 1 - 0.04 = 0.96, the same limit that the fit to a picture keeps for a start.
    EXPECT_FLOAT_EQ(far.x1, 0.96f);
    EXPECT_FLOAT_EQ(far.y1, 0.96f);
}

TEST(FillAreaRatio, FitRatioAndNativeRatioNeedTheFileSize) {
    ZoneHudCfg bar = MakeDefaultHudCfg(0);
    bar.barW = 0.26f;
    bar.barH = 0.05f;
    // Without a file size the call reports failure and must leave the height alone.
    EXPECT_FALSE(FitBarHeightToPicture(bar, 0, 0, 1280, 720));
    EXPECT_FLOAT_EQ(bar.barH, 0.05f);
    EXPECT_TRUE(FitBarHeightToPicture(bar, 256, 64, 1280, 720));
    // The bar is 0.26 * 1280 = 332.8 pixels wide; a 4:1 picture makes it 83.2 pixels high, about
    // 0.1156 of the screen height.
    EXPECT_NEAR(bar.barH, 1280 * 0.26f / 4 / 720, 1e-6);
    // A 400:1 picture would give less than one pixel of height, so the lower limit of 0.015
    // applies. The tall picture below runs into the upper limit of 0.35.
    EXPECT_TRUE(FitBarHeightToPicture(bar, 4000, 10, 1280, 720));
    EXPECT_FLOAT_EQ(bar.barH, 0.015f);
    EXPECT_TRUE(FitBarHeightToPicture(bar, 10, 4000, 1280, 720));
    EXPECT_FLOAT_EQ(bar.barH, 0.35f);

    HudImgSlot img = MakeDefaultHudCfg(0).img[0];
    img.h = 0.16f;
    img.w = 0.5f;
    // One missing dimension is enough to refuse the fit, even though the width is known.
    EXPECT_FALSE(FitPictureWidthToFile(img, 300, 0, 1280, 720));
    EXPECT_FLOAT_EQ(img.w, 0.5f);
    EXPECT_TRUE(FitPictureWidthToFile(img, 300, 100, 1280, 720));
    // The height stays and the width follows: 0.16 * 720 = 115.2 pixels high, times 3 is 345.6
    // pixels, or 0.27 of the screen width.
    EXPECT_NEAR(img.w, 720 * 0.16f * 3 / 1280, 1e-6);
    // The exact ratio would give 2.304 pixels, about 0.0018 of the width, so the minimum of 0.03
    // is used.
    EXPECT_TRUE(FitPictureWidthToFile(img, 2, 100, 1280, 720));
    EXPECT_FLOAT_EQ(img.w, 0.03f);
}

}  // namespace
