/*
 * Checks the conversion of YUV pictures to four-byte BGRX pixels, first for single colour codes
 * and then for whole pictures in four memory layouts. One table pairs RGB colours with their YUV
 * codes: MakePicture lays out the codes of two entries as a source picture, and ExpectNear holds
 * the converted pixels against the RGB side of the same entries. The last two tests turn to
 * geometry, with sizes that must be refused without touching the output and with pseudo-random
 * ones. The tests share only constant data and can run in any order.
 */
#include "video/core/yuv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace core = mod_kirovideo::core;
using core::YuvLayout;

namespace {

// Rows are also picked by position: EveryLayoutPlacesItsPlanes takes index 2 as red and index 4 as
// blue, so the order of the table matters.
struct Colour {
    const char* name;
    int r, g, b;     // what the picture showed
    int y, u, v;     // its BT.601 studio-range code
};
// Codes as an encoder produces them from the RGB values (rounded).
const Colour kColours[] = {
    {"black", 0, 0, 0, 16, 128, 128},       {"white", 255, 255, 255, 235, 128, 128},
    {"red", 255, 0, 0, 81, 90, 240},        {"green", 0, 255, 0, 145, 54, 34},
    {"blue", 0, 0, 255, 41, 240, 110},      {"yellow", 255, 255, 0, 210, 16, 146},
    {"grey", 128, 128, 128, 126, 128, 128},
};

// The codes are rounded to whole numbers, so the way back is not exact. For red, 1.164 * (81 - 16)
// + 1.596 * (240 - 128) gives about 254 instead of 255. The fourth byte is a constant and must
// match exactly.
void ExpectNear(const Colour& c, const std::uint8_t* bgrx) {
    EXPECT_LE(std::abs(bgrx[2] - c.r), 3) << c.name << " red";
    EXPECT_LE(std::abs(bgrx[1] - c.g), 3) << c.name << " green";
    EXPECT_LE(std::abs(bgrx[0] - c.b), 3) << c.name << " blue";
    EXPECT_EQ(0xFF, bgrx[3]) << c.name;
}

// A 4x2 picture: left half colour a, right half colour b (chroma pairs do not straddle them).
std::vector<std::uint8_t> MakePicture(YuvLayout layout, const Colour& a, const Colour& b, int stride) {
    const int w = 4, h = 2;
    // The filler stays in the padding behind each row, so a converter that ignores the stride
    // reads 0xEE and gets wrong colours.
    std::vector<std::uint8_t> buf(core::YuvBytesNeeded(layout, w, h, stride), 0xEE);
    auto colourAt = [&](int x) -> const Colour& { return x < 2 ? a : b; };
    if (layout == YuvLayout::kYuy2) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; x += 2) {
                // Four bytes hold two pixels as Y, U, Y, V. Both brightness values can come from x
                // because a pair never mixes the two colours.
                std::uint8_t* p = &buf[y * stride + x * 2];
                p[0] = colourAt(x).y; p[1] = colourAt(x).u; p[2] = colourAt(x).y; p[3] = colourAt(x).v;
            }
        return buf;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) buf[y * stride + x] = colourAt(x).y;
    // Chroma starts behind h full luma rows, padding included: at offset 32 for stride 16. Two
    // picture rows share one chroma row, so a single row is all that has to be filled.
    std::uint8_t* chroma = &buf[stride * h];
    for (int x = 0; x < w / 2; ++x) {
        const Colour& c = colourAt(x * 2);
        if (layout == YuvLayout::kNv12) {
            chroma[x * 2] = c.u;
            chroma[x * 2 + 1] = c.v;
        } else {
            // The second chroma plane follows the first after one row of half the stride, 8 bytes
            // for stride 16. I420 stores U first and YV12 stores V first.
            const int plane = (stride / 2) * 1;
            chroma[x + (layout == YuvLayout::kI420 ? 0 : plane)] = c.u;
            chroma[x + (layout == YuvLayout::kI420 ? plane : 0)] = c.v;
        }
    }
    return buf;
}

}  // namespace

TEST(Yuv, KnownColoursConvertBack) {
    for (const Colour& c : kColours) {
        const core::Bgrx p = core::YuvToBgrx(c.y, c.u, c.v);
        const std::uint8_t bytes[4] = {p.b, p.g, p.r, p.x};
        ExpectNear(c, bytes);
    }
}

TEST(Yuv, EveryLayoutPlacesItsPlanes) {
    const YuvLayout layouts[] = {YuvLayout::kNv12, YuvLayout::kI420, YuvLayout::kYv12, YuvLayout::kYuy2};
    const Colour& red = kColours[2];
    const Colour& blue = kColours[4];
    for (YuvLayout layout : layouts) {
        // The first stride is the tightest possible (YUY2 takes 2 bytes per pixel, so 8 for 4
        // pixels); 16 adds padding in every layout.
        for (int stride : {layout == YuvLayout::kYuy2 ? 8 : 4, 16}) {
            const auto src = MakePicture(layout, red, blue, stride);
            std::vector<std::uint8_t> dst(4 * 2 * 4, 0);
            ASSERT_TRUE(core::ConvertYuvToBgrx(layout, src.data(), src.size(), 4, 2, stride, dst.data()))
                << static_cast<int>(layout) << " stride " << stride;
            for (int y = 0; y < 2; ++y) {
                // The output has no padding whatever the source stride: pixel x = 2 of row 1
                // starts at (1 * 4 + 2) * 4 = 24.
                ExpectNear(red, &dst[(y * 4 + 0) * 4]);
                ExpectNear(red, &dst[(y * 4 + 1) * 4]);
                ExpectNear(blue, &dst[(y * 4 + 2) * 4]);
                ExpectNear(blue, &dst[(y * 4 + 3) * 4]);
            }
        }
    }
}

TEST(Yuv, RefusesShortBuffersAndBadGeometry) {
    std::vector<std::uint8_t> src(64, 0);
    std::vector<std::uint8_t> dst(4 * 4 * 4, 0x55);
    // The length is stated separately from the real size of src. The 9000-wide case claims 1 MiB
    // over a 64-byte buffer, so it must be refused before any pixel is read.
    struct Case { YuvLayout layout; int w, h, stride; std::size_t length; };
    const Case cases[] = {
        {YuvLayout::kNv12, 4, 4, 4, 23},   // needs 24
        {YuvLayout::kNv12, 4, 4, 3, 64},   // stride below width
        {YuvLayout::kI420, 5, 2, 5, 64},   // chroma row of 3 does not fit half of 5
        {YuvLayout::kYuy2, 4, 4, 7, 64},   // a row of 4 pixels needs 8 bytes
        {YuvLayout::kYuy2, 0, 4, 8, 64},
        {YuvLayout::kI420, 4, -1, 4, 64},
        {YuvLayout::kI420, 9000, 1, 9000, 1u << 20},  // over the dimension cap
        {YuvLayout::kNv12, 4, 4, -4, 64},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(core::ConvertYuvToBgrx(c.layout, src.data(), c.length, c.w, c.h, c.stride, dst.data()))
            << static_cast<int>(c.layout) << " " << c.w << "x" << c.h << " stride " << c.stride;
    }
    // A refusal must come before the first write: the filler is intact after all cases.
    for (std::uint8_t b : dst) EXPECT_EQ(0x55, b);
    EXPECT_EQ(24u, core::YuvBytesNeeded(YuvLayout::kNv12, 4, 4, 4));
    // Odd sizes round up: 3 rows need 2 chroma rows, in two planes with 3 bytes per row.
    EXPECT_EQ(30u, core::YuvBytesNeeded(YuvLayout::kI420, 5, 3, 6));  // 18 + 2 * 3 * 2
    EXPECT_EQ(32u, core::YuvBytesNeeded(YuvLayout::kYuy2, 4, 4, 8));
}

TEST(Yuv, AcceptedGeometriesStayInsideTheirBuffers) {
    // A fixed seed repeats the same 4000 cases on every run, so a failure can be reproduced.
    std::uint32_t seed = 777;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainder is taken.
        return (seed >> 8) % range;
    };
    const YuvLayout layouts[] = {YuvLayout::kNv12, YuvLayout::kI420, YuvLayout::kYv12, YuvLayout::kYuy2};
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const YuvLayout layout = layouts[next(4)];
        // Sizes run from -1 to 28 and strides from -5 to 74, so invalid values are mixed in with
        // valid ones.
        const int w = static_cast<int>(next(30)) - 1;
        const int h = static_cast<int>(next(30)) - 1;
        const int stride = static_cast<int>(next(80)) - 5;
        const std::size_t length = next(3000);
        // Both buffers have exactly the stated size, so an access beyond it leaves the allocation,
        // where a memory checker can notice it.
        std::vector<std::uint8_t> src(length);
        std::vector<std::uint8_t> dst(w > 0 && h > 0 ? static_cast<std::size_t>(w) * h * 4 : 0);
        if (core::ConvertYuvToBgrx(layout, src.data(), length, w, h, stride, dst.data())) ++accepted;
    }
    // Keeps the test from passing with a converter that simply refuses everything.
    EXPECT_GT(accepted, 100);
}
