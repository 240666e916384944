// Reading integers, floats and sizes from patch-line fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "patchscript/core/numbers.h"

namespace patchscript {
namespace {

struct IntegerCase {
    const char* text;
    std::int32_t value;
};

// A leading 0x selects hex and a leading 0 octal, so "017" is 15 and "09" stops at the 9 with 0.
// Without digits the result is 0, and values outside the signed 32-bit range stick to its nearer
// end, hex ones included.
TEST(ReadInteger, AutomaticBaseSignsAndSaturation) {
    const IntegerCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  12", 12},
        {"\t5", 5},
        {"+7", 7},
        {"-7", -7},
        {"- 5", 0},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-0x10", -16},
        {"0x", 0},
        {"0xg", 0},
        {"0x1G", 1},
        {"017", 15},
        {"09", 0},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"0x7FFFFFFF", 2147483647},
        {"0x80000000", 2147483647},
        {"0xFFFFFFFF", 2147483647},
        {"-0x80000000", INT32_MIN},
        {"0xFFFFFFFFFFFFFFFFFFFF", 2147483647},
        {"-777777777777777777777", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, ReadInteger(c.text)) << '"' << c.text << '"';
}

struct FloatCase {
    const char* text;
    float value;
};

// Hex floats are not read here: "0x1.8p0" ends after its zero. 16777217 is 2^24 + 1, halfway
// between two floats, and goes to the even one, 16777216.
TEST(ReadFloat, DecimalPrefixToNearestFloat) {
    const FloatCase cases[] = {
        {"1.5", 1.5f},       {"-1.5", -1.5f},   {"+2.", 2.0f},     {".25", 0.25f},
        {"1e3", 1000.0f},    {"1.5e", 1.5f},    {"1.5e+", 1.5f},   {"1.5x", 1.5f},
        {"-.5e-1", -0.05f},  {"0.1", 0.1f},     {"abc", 0.0f},     {".", 0.0f},
        {"-", 0.0f},         {"1.5.5", 1.5f},   {"0x1.8p0", 0.0f}, {"16777217.0", 16777216.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, ReadFloat(c.text)) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(ReadFloat("3.5e39")));
    // Too small even for a subnormal float, so it becomes zero, just as the line before overflows
    // to infinity.
    EXPECT_EQ(0.0f, ReadFloat("1e-60"));
}

// SignedByte keeps the low eight bits as a signed value: 200 - 256 is -56, and 0x17F leaves 0x7F,
// which is 127. AutomaticSize gives the fewest bytes that hold a non-negative value; negative
// values take four.
TEST(Sizes, SignedByteAndAutomaticSize) {
    EXPECT_EQ(-56, SignedByte(200));
    EXPECT_EQ(44, SignedByte(300));
    EXPECT_EQ(-112, SignedByte(0x90));
    EXPECT_EQ(127, SignedByte(0x17F));
    EXPECT_EQ(0, SignedByte(256));
    EXPECT_EQ(-1, SignedByte(-1));

    // Each pair is a value and its size, taken on both sides of every step.
    const std::int32_t limits[][2] = {{0, 1},       {0xFF, 1},      {0x100, 2},     {0xFFFF, 2},
                                      {0x10000, 3}, {0xFFFFFF, 3},  {0x1000000, 4}, {INT32_MAX, 4},
                                      {-1, 4},      {INT32_MIN, 4}};
    for (const auto& l : limits) EXPECT_EQ(l[1], AutomaticSize(l[0])) << l[0];
}

}  // namespace
}  // namespace patchscript
