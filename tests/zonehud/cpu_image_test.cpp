// Picture math: power-of-two storage, bilinear scaling, rotation and the fill mask.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "pictures/core/cpu_image.h"

namespace {

using fk::pictures::BuildMaskedBarBGRA;
using fk::pictures::BuildRotatedBGRA;
using fk::pictures::CpuImage;
using fk::pictures::MakeCpuImage;

// Builds test pictures of known BGRA bytes, passes them through MakeCpuImage and then through the
// rotation and fill-mask builders, and compares single pixels or whole rows with values worked out
// by hand. Gradient gives x, y and their sum a channel each, so a pixel that ends up in the wrong
// place shows up as a wrong value. Solid16 makes the 16x16 image that the rotation tests share,
// and Px reads a stored image back. The builders write into buffers that the caller sizes with
// ByteSize.
std::vector<std::uint8_t> Gradient(int w, int h) {
    std::vector<std::uint8_t> p(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p[(std::size_t(y) * w + x) * 4];
            // Both sides must be at least 2, because w - 1 and h - 1 are divisors here.
            px[0] = std::uint8_t(x * 255 / (w - 1));
            px[1] = std::uint8_t(y * 255 / (h - 1));
            px[2] = std::uint8_t((x + y) & 0xFF);
            px[3] = std::uint8_t(x < w / 2 ? 0 : 200);  // half transparent: alpha must survive
        }
    return p;
}

// Rows are packed at the stored width, not the source width, and the coordinates are not range
// checked.
const std::uint8_t* Px(const CpuImage& img, int x, int y) { return img.pixels.get() + (std::size_t(y) * img.width + x) * 4; }

// Each side is rounded up to a power of two, raised to at least 16 and capped by its own maximum,
// without keeping the aspect. 300x100 becomes 512x128; 1000x1000 would be 1024 each way, but the
// caps make it 512x256.
TEST(CpuImage, StoredSizeTable) {
    struct Case { int w, h, maxW, maxH, outW, outH; };
    const Case cases[] = {
        {300, 100, 512, 512, 512, 128},   // picture layer
        {1000, 1000, 512, 256, 512, 256}, // bar picture
        {20, 20, 256, 256, 32, 32},       // box picture
        {16, 16, 256, 256, 16, 16},       // copied as is
        {2, 3, 512, 512, 16, 16},         // at least 16
        {4096, 2, 512, 512, 512, 16},
    };
    for (const Case& c : cases) {
        const auto src = Gradient(c.w, c.h);
        CpuImage img;
        ASSERT_TRUE(MakeCpuImage(src.data(), c.w * 4, c.w, c.h, c.maxW, c.maxH, img)) << c.w << "x" << c.h;
        EXPECT_EQ(c.outW, img.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.outH, img.height) << c.w << "x" << c.h;
        // The original size stays on record, since the stored size alone no longer tells the
        // picture's aspect.
        EXPECT_EQ(c.w, img.srcWidth);
        EXPECT_EQ(c.h, img.srcHeight);
    }
}

TEST(CpuImage, RefusesSizesOutsideTheSourceRange) {
    // Each pair breaks the range in its own way: too narrow, too wide, one row too tall, and
    // empty. The size table shows that 2 and 4096 are still accepted.
    for (auto [w, h] : {std::pair{1, 50}, std::pair{5000, 10}, std::pair{10, 4097}, std::pair{0, 0}}) {
        // Only 64 bytes are supplied, far fewer than most of these sizes claim, so the refusal has
        // to come before any pixel is read.
        std::vector<std::uint8_t> src(4 * 16, 0);
        CpuImage img;
        EXPECT_FALSE(MakeCpuImage(src.data(), w * 4, w, h, 512, 512, img)) << w << "x" << h;
        EXPECT_TRUE(img.Empty());
    }
}

TEST(CpuImage, EqualSizeCopiesRowsHonouringABottomUpStride) {
    const auto src = Gradient(16, 16);
    CpuImage img;
    // Start at the last row with a negative stride: the stored image is flipped.
    ASSERT_TRUE(MakeCpuImage(src.data() + 15 * 64, -64, 16, 16, 256, 256, img));
    // 64 bytes is one full row of 16 pixels. Stored row 0 must be source row 15, and stored row 15
    // source row 0.
    EXPECT_EQ(0, std::memcmp(Px(img, 0, 0), &src[15 * 64], 64));
    EXPECT_EQ(0, std::memcmp(Px(img, 0, 15), &src[0], 64));
}

// Results are rounded to nearest: 143.4 gives 143 and 111.6 gives 112, where truncation would give
// 111.
TEST(CpuImage, BilinearResampleKeepsCornersAndInterpolates) {
    // 2x2 source: black/white columns, alpha 0 and 255 rows.
    const std::uint8_t src[16] = {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255};
    CpuImage img;
    ASSERT_TRUE(MakeCpuImage(src, 8, 2, 2, 512, 512, img));
    ASSERT_EQ(16, img.width);
    // Output pixels sample at (x + 0.5) * 2 / 16 - 0.5: column 0..3 clamp to the left pixel.
    EXPECT_EQ(0, Px(img, 0, 0)[0]);
    EXPECT_EQ(0, Px(img, 3, 0)[0]);
    EXPECT_EQ(255, Px(img, 15, 15)[0]);
    EXPECT_EQ(255, Px(img, 15, 15)[3]);
    // The top row has alpha 0 on both sides while its right pixel is white. Alpha is interpolated
    // apart from colour, and colour is not weighted by it.
    EXPECT_EQ(0, Px(img, 15, 0)[3]);
    // Column 8: sx = 8.5 * 0.125 - 0.5 = 0.5625 -> 143.4.
    EXPECT_EQ(143, Px(img, 8, 0)[0]);
    // Row 7: sy = 7.5 * 0.125 - 0.5 = 0.4375 -> alpha 111.6.
    EXPECT_EQ(112, Px(img, 0, 7)[3]);
}

// The picture is a gradient, not one colour. At 16x16 it is stored without resampling, so its
// pixels are exactly the source bytes.
CpuImage Solid16() {
    const auto src = Gradient(16, 16);
    CpuImage img;
    MakeCpuImage(src.data(), 64, 16, 16, 256, 256, img);
    return img;
}

TEST(CpuImage, RotationNearAFullTurnCopies) {
    const CpuImage img = Solid16();
    std::vector<std::uint8_t> out(img.ByteSize());
    // The angles lie within about 0.1 degree of a full turn on either side, and these must give a
    // byte-exact copy, not a slightly blurred resample.
    for (float deg : {0.0f, 0.1f, 359.9f, 360.05f, -0.1f}) {
        BuildRotatedBGRA(img, deg, out.data());
        EXPECT_EQ(0, std::memcmp(out.data(), img.pixels.get(), out.size())) << deg;
    }
}

// Exact comparison works because quarter turns about (7.5, 7.5) land on pixel centres, so nothing
// is blended. For example, output (3, 5) comes from (5, 12).
TEST(CpuImage, RotationByQuarterTurnsMovesPixelsAboutTheCentre) {
    const CpuImage img = Solid16();
    std::vector<std::uint8_t> out(img.ByteSize());
    BuildRotatedBGRA(img, 90.0f, out.data());
    // Clockwise on screen (y down): the output at (x, y) comes from (y, 15 - x).
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 3)
            EXPECT_EQ(0, std::memcmp(&out[(y * 16 + x) * 4], Px(img, y, 15 - x), 4)) << x << "," << y;
    BuildRotatedBGRA(img, 180.0f, out.data());
    EXPECT_EQ(0, std::memcmp(&out[0], Px(img, 15, 15), 4));
    BuildRotatedBGRA(img, -270.0f, out.data());  // same as 90
    EXPECT_EQ(0, std::memcmp(&out[0], Px(img, 0, 15), 4));
}

TEST(CpuImage, RotationLeavesCornersOutsideTheSourceTransparent) {
    const CpuImage img = Solid16();
    // The buffer starts as 0xAB, so the corners pass only if they are written as clear, not merely
    // skipped.
    std::vector<std::uint8_t> out(img.ByteSize(), 0xAB);
    BuildRotatedBGRA(img, 45.0f, out.data());
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    // A corner lies 7.5 * 1.414 = 10.6 pixels from the centre, and at 45 degrees that falls beyond
    // the source's edge.
    EXPECT_EQ(0, std::memcmp(&out[0], clear, 4));
    EXPECT_EQ(0, std::memcmp(&out[(15 * 16 + 15) * 4], clear, 4));
    EXPECT_NE(0, std::memcmp(&out[(8 * 16 + 8) * 4], clear, 4));
}

TEST(CpuImage, FillMaskPerDirection) {
    CpuImage img;
    // All four channels are 200, so the alpha read below is 200 at full coverage and 100 at half.
    std::vector<std::uint8_t> white(16 * 16 * 4, 200);
    ASSERT_TRUE(MakeCpuImage(white.data(), 64, 16, 16, 256, 256, img));
    std::vector<std::uint8_t> out(img.ByteSize());
    auto at = [&](int x, int y) { return out[(y * 16 + x) * 4 + 3]; };
    // value 0.25 + half a pixel: 4 full pixels, the fifth at half coverage.
    const float value = 4.5f / 16.0f;
    // Direction 0 fills from the left, 1 from the right, 2 from the bottom and 3 from the top.
    BuildMaskedBarBGRA(img, value, 0, out.data());
    EXPECT_EQ(200, at(3, 7));
    EXPECT_EQ(100, at(4, 7));
    EXPECT_EQ(0, at(5, 7));
    BuildMaskedBarBGRA(img, value, 1, out.data());
    EXPECT_EQ(200, at(12, 0));
    EXPECT_EQ(100, at(11, 0));
    EXPECT_EQ(0, at(10, 0));
    BuildMaskedBarBGRA(img, value, 2, out.data());
    EXPECT_EQ(200, at(0, 12));
    EXPECT_EQ(100, at(0, 11));
    EXPECT_EQ(0, at(0, 10));
    BuildMaskedBarBGRA(img, value, 3, out.data());
    EXPECT_EQ(200, at(9, 3));
    EXPECT_EQ(100, at(9, 4));
    EXPECT_EQ(0, at(9, 5));
    // Ends: nearly empty is clear, nearly full an exact copy, NaN counts as empty.
    BuildMaskedBarBGRA(img, 0.0004f, 0, out.data());
    // Without the cut-off, 0.0004 * 16 * 200 = 1.28 would leave a faint first column.
    EXPECT_EQ(0, at(0, 0));
    BuildMaskedBarBGRA(img, 0.9996f, 0, out.data());
    EXPECT_EQ(0, std::memcmp(out.data(), img.pixels.get(), out.size()));
    BuildMaskedBarBGRA(img, 7.0f, 2, out.data());
    // A value above 1 counts as full. Direction 2 reaches row 0 last, so this pixel proves it.
    EXPECT_EQ(200, at(0, 0));
    BuildMaskedBarBGRA(img, std::nanf(""), 0, out.data());
    EXPECT_EQ(0, at(0, 0));
}

}  // namespace
