#include "video/core/frame_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace core = mod_kirovideo::core;

TEST(FrameCopy, AcceptsOnlyPicturesInsideTheBuffer) {
    struct Case { int w, h; std::int64_t stride; std::uint64_t length; bool ok; };
    const Case cases[] = {
        {4, 2, 16, 32, true},
        {4, 2, -16, 32, true},
        {4, 2, 20, 40, true},              // padded rows
        {4, 2, 16, 31, false},             // one byte short
        {4, 2, 12, 1000, false},           // stride below width * 4: rows would overlap
        {4, 2, 0, 1000, false},
        {0, 2, 16, 1000, false},
        {4, 0, 16, 1000, false},
        {-4, 2, 16, 1000, false},
        {8193, 1, 8193 * 4, 1u << 30, false},  // over the cap
        {8192, 8192, 8192 * 4, 8192ull * 8192 * 4, true},
        // height * |stride| that wraps in 32 bits (0x10000 * 0x10000) must not pass.
        {16, 0x2000, 0x80000000ll, 0x1000, false},
        {16, 2, INT64_MIN + 1, 0xFFFFFFFFFFFFFFFFull, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ok, core::IsCopyableRgb32(c.w, c.h, c.stride, c.length))
            << c.w << "x" << c.h << " stride " << c.stride << " length " << c.length;
    }
}

TEST(FrameCopy, CopiesTopRowFirstForEitherStrideSign) {
    // Two rows of 2 pixels, rows padded to 12 bytes; the padding must not be copied.
    std::vector<std::uint8_t> src(24, 0xEE);
    for (int i = 0; i < 8; ++i) {
        src[i] = static_cast<std::uint8_t>(i + 1);       // row A
        src[12 + i] = static_cast<std::uint8_t>(i + 101);  // row B
    }
    std::vector<std::uint8_t> dst(core::FrameBytes(2, 2));
    ASSERT_EQ(16u, dst.size());
    core::CopyRgb32TopDown(src.data(), 2, 2, 12, dst.data());
    EXPECT_EQ(1, dst[0]);
    EXPECT_EQ(8, dst[7]);
    EXPECT_EQ(101, dst[8]);
    // Bottom-up: the buffer's first row is the picture's last.
    core::CopyRgb32TopDown(src.data(), 2, 2, -12, dst.data());
    EXPECT_EQ(101, dst[0]);
    EXPECT_EQ(108, dst[7]);
    EXPECT_EQ(1, dst[8]);
    for (std::uint8_t b : dst) EXPECT_NE(0xEE, b);
}

// Every geometry the checks accept is copied from a buffer of exactly the stated length; the
// address sanitizer fails the test on any read or write outside it.
TEST(FrameCopy, AcceptedGeometriesStayInsideTheirBuffers) {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const int w = static_cast<int>(next(40)) - 2;
        const int h = static_cast<int>(next(40)) - 2;
        const std::int64_t stride = static_cast<std::int64_t>(next(400)) - 200;
        const std::size_t length = next(6000);
        std::vector<std::uint8_t> src(length);
        if (!core::IsCopyableRgb32(w, h, stride, length)) continue;
        ++accepted;
        std::vector<std::uint8_t> dst(core::FrameBytes(w, h));
        core::CopyRgb32TopDown(src.data(), w, h, stride, dst.data());
    }
    EXPECT_GT(accepted, 100);
}
