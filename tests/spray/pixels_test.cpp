// Tag pixels: texture sizes and aspect, the alpha-weighted resample, the edge bleeding and the
// procedural tags.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "spray/core/tag_pixels.h"

namespace mod_spray::core {
namespace {

TEST(SprayPictureSize, PowerOfTwoWithinLimitsAndAspect) {
    EXPECT_EQ(512, TextureSide(300));
    EXPECT_EQ(128, TextureSide(100));
    EXPECT_EQ(64, TextureSide(10));
    EXPECT_EQ(64, TextureSide(1));
    EXPECT_EQ(1024, TextureSide(1000));
    EXPECT_EQ(1024, TextureSide(4096));
    EXPECT_FLOAT_EQ(3.0f, PictureAspect(300, 100));
    EXPECT_FLOAT_EQ(0.25f, PictureAspect(10, 1000));
    EXPECT_FLOAT_EQ(4.0f, PictureAspect(4096, 1));
}

TEST(SprayResample, TransparentTexelsDoNotDarkenTheirNeighbours) {
    // Two source texels: opaque red and fully transparent black.
    const std::uint8_t src[8] = {0, 0, 255, 255, 0, 0, 0, 0};
    std::vector<std::uint8_t> dst(4 * 4);
    ResampleAlphaWeighted(src, 8, 2, 1, dst.data(), 4, 1);
    // Texel 1 samples 0.75 of red: colour stays pure red, alpha 0.75.
    EXPECT_EQ(255, dst[4 + 2]);
    EXPECT_EQ(191, dst[4 + 3]);
    // Texel 0 lies before the first source centre: the first column alone.
    EXPECT_EQ(255, dst[3]);
    // Texel 3 sees only the transparent texel.
    EXPECT_EQ(0u, unsigned(dst[12] | dst[13] | dst[14] | dst[15]));
}

TEST(SprayResample, OneTexelPictureFillsTheTexture) {
    const std::uint8_t src[4] = {10, 20, 30, 200};
    std::vector<std::uint8_t> dst(64 * 64 * 4);
    ResampleAlphaWeighted(src, 4, 1, 1, dst.data(), 64, 64);
    for (std::size_t i = 0; i < dst.size(); i += 4) {
        ASSERT_EQ(10, dst[i]);
        ASSERT_EQ(200, dst[i + 3]);
    }
}

TEST(SprayTexels, FaintTexelsClearedAndColourBledFourTexelsOut) {
    const int w = 12, h = 1;
    std::vector<std::uint8_t> px(w * 4, 0);
    auto set = [&](int x, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
        px[x * 4] = b, px[x * 4 + 1] = g, px[x * 4 + 2] = r, px[x * 4 + 3] = a;
    };
    set(0, 100, 50, 20, 255);
    set(11, 9, 9, 9, 17);  // faint: cleared
    std::vector<std::uint8_t> scratch(w * h * 2);
    PrepareTagTexels(px.data(), w, h, scratch.data());
    for (int x = 1; x <= 4; ++x) {
        EXPECT_EQ(100, px[x * 4]) << x;
        EXPECT_EQ(20, px[x * 4 + 2]) << x;
        EXPECT_EQ(0, px[x * 4 + 3]) << x;
    }
    EXPECT_EQ(0, px[5 * 4]);  // beyond four passes
    EXPECT_EQ(0u, unsigned(px[44] | px[45] | px[46] | px[47]));
    EXPECT_EQ(255, px[3]);
}

TEST(SprayTexels, BleedingAveragesTheSetNeighbours) {
    const int w = 3, h = 1;
    std::uint8_t px[12] = {90, 0, 0, 255, 0, 0, 0, 0, 30, 0, 0, 255};
    std::uint8_t scratch[6];
    PrepareTagTexels(px, w, h, scratch);
    EXPECT_EQ(60, px[4]);
    EXPECT_EQ(0, px[7]);
}

TEST(SprayProceduralTag, RingGlyphColoursAndRivalOpacity) {
    std::vector<std::uint8_t> tag(kProceduralSide * kProceduralSide * 4);
    auto at = [&](int row, int col) { return &tag[(std::size_t(row) * kProceduralSide + col) * 4]; };
    PaintProceduralTag(0, tag.data());
    EXPECT_EQ(0, at(0, 0)[3]);      // corner: outside everything
    EXPECT_EQ(255, at(64, 64)[3]);  // centre: on the cross
    EXPECT_GT(at(64, 64)[1], at(64, 64)[2]);  // green tag
    int ringAlpha = 0, ringOutline = 0;
    for (int col = 100; col < 128; ++col) {
        ringAlpha = std::max<int>(ringAlpha, at(64, col)[3]);
        ringOutline += at(64, col)[0] == 18 && at(64, col)[3] > 0;
    }
    EXPECT_GT(ringAlpha, 240);
    EXPECT_GT(ringOutline, 0);

    PaintProceduralTag(4, tag.data());
    EXPECT_EQ(158, at(64, 64)[3]);  // 0.62 of full
    EXPECT_GT(at(64, 64)[2], at(64, 64)[1]);  // red
    // Kind 3 and kind 4 share the X; kind 9 paints in the colour of kind 0.
    std::vector<std::uint8_t> other(tag.size());
    PaintProceduralTag(9, other.data());
    EXPECT_GT(other[(64 * 128 + 64) * 4 + 1], other[(64 * 128 + 64) * 4 + 2]);
}

}  // namespace
}  // namespace mod_spray::core
