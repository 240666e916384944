/*
 * Checks FillGrain, which writes noise from a given random function into a raster of four bytes
 * per pixel, one of a single byte, or both. One test judges the spread of values from the C
 * library's generator. The others pass a counter, so each expected byte follows from its position;
 * it is a global, so a test must set its start before filling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/grain.h"

namespace skyshade {
namespace {

int RuntimeRand() { return std::rand(); }

TEST(Grain, NoiseStatistics) {
    std::vector<std::uint8_t> p32(kGrainSize * kGrainSize * 4), p8(kGrainSize * kGrainSize);
    FillGrain(p32.data(), p8.data(), &RuntimeRand);
    double sum = 0, sumSq = 0;
    int histogram[256] = {};
    for (std::uint8_t v : p8) {
        sum += v;
        sumSq += double(v) * v;
        ++histogram[v];
    }
    const double n = double(p8.size());
    const double mean = sum / n;
    const double stddev = std::sqrt(sumSq / n - mean * mean);
    EXPECT_NEAR(mean, 127.5, 3.0);
    // 73.9 is the square root of (256 * 256 - 1) / 12.
    EXPECT_NEAR(stddev, 73.9, 4.0);  // uniform over 0..255
    for (int v = 0; v < 256; ++v) EXPECT_GT(histogram[v], 128) << v;  // every level occurs
    int repeats = 0;
    for (std::size_t i = 1; i < p8.size(); ++i) repeats += p8[i] == p8[i - 1];
    EXPECT_LT(repeats, 600) << "neighbours are not correlated";
}

int g_counter = 0;
int Counter() { return g_counter++; }

TEST(Grain, SameNoiseInEveryChannelAndBothRasters) {
    std::vector<std::uint8_t> p32(kGrainSize * kGrainSize * 4), p8(kGrainSize * kGrainSize);
    g_counter = 0x1234;
    FillGrain(p32.data(), p8.data(), &Counter);
    for (int i = 0; i < kGrainSize * kGrainSize; ++i) {
        // Counting starts at 0x34, which is 52, so pixel 204 wraps to 0.
        const std::uint8_t expected = std::uint8_t(0x34 + i);  // low 8 bits, row order
        ASSERT_EQ(p8[i], expected) << i;
        for (int c = 0; c < 4; ++c) ASSERT_EQ(p32[4 * i + c], expected) << i << " channel " << c;
    }
}

TEST(Grain, OneRasterMissing) {
    std::vector<std::uint8_t> p8(kGrainSize * kGrainSize, 0xEE);
    g_counter = 7;
    FillGrain(nullptr, p8.data(), &Counter);
    EXPECT_EQ(p8[0], 7);
    // One number is drawn per pixel even with a raster missing; the next fill carries on from
    // there.
    EXPECT_EQ(g_counter, 7 + kGrainSize * kGrainSize);
    std::vector<std::uint8_t> p32(kGrainSize * kGrainSize * 4, 0xEE);
    FillGrain(p32.data(), nullptr, &Counter);
    EXPECT_EQ(p32[3], std::uint8_t(7 + kGrainSize * kGrainSize));
}

}  // namespace
}  // namespace skyshade
