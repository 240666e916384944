/*
 * Checks fk::ParseFloat and fk::FormatFixed against fixed expectations and against the C library.
 * Read turns the parser's end pointer into a length, and ExpectCases compares value and length
 * with each table row. The table runs once in the "C" locale, where strtof and snprintf serve as a
 * second reference, and once under CommaLocale, where only the fixed expectations can be used.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "comma_locale.h"
#include "common/number_text.h"

namespace numbertext_test {
namespace {

struct ReadCase {
    const char* text;
    int length;  // characters taken; 0 when there is no number
    float value;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

// An incomplete tail is not taken: "1e" gives 1 with length 1, and "0x" gives only its zero. The
// long row is 1e-53 scaled by 1e500, so it still overflows to infinity although its digits alone
// are tiny.
const ReadCase kReadCases[] = {
    {"0.5", 3, 0.5f},
    {"  -1.25e2x", 9, -125.0f},
    {"+.5", 3, 0.5f},
    {"1,5", 1, 1.0f},
    {"7.", 2, 7.0f},
    {"1e", 1, 1.0f},
    {"inf", 3, kInf},
    {"-Infinity", 9, -kInf},
    {"0x1p-2", 6, 0.25f},
    {"0x", 1, 0.0f},
    {"0x-1", 1, 0.0f},
    {"0Xnan", 1, 0.0f},
    {"0x.8", 4, 0.5f},
    {"1e40", 4, kInf},
    {"-1e-50", 6, -0.0f},
    {"0.00000000000000000000000000000000000000000000000000001e500", 59, kInf},
    {"1e-46", 5, 0.0f},
    {"0x1p200", 7, kInf},
    {"0x1p-200", 8, 0.0f},
    {"", 0, 0.0f},
    {"abc", 0, 0.0f},
    {"-", 0, 0.0f},
    {"+-1", 0, 0.0f},
    {".", 0, 0.0f},
};

float Read(const ReadCase& c, int& length) {
    float v = 0.0f;
    const char* end = fk::ParseFloat(c.text, c.text + std::strlen(c.text), v);
    length = static_cast<int>(end - c.text);
    return v;
}

void ExpectCases() {
    for (const ReadCase& c : kReadCases) {
        // No row has length -1, so a length that was not set cannot pass.
        int length = -1;
        const float v = Read(c, length);
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // -0.0f equals 0.0f, so the sign that "-1e-50" must keep needs a check of its own.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    }
}

TEST(NumberText, ReadsAsStrtofInTheCLocale) {
    ExpectCases();
    for (const ReadCase& c : kReadCases) {
        char* end = nullptr;
        const float expected = std::strtof(c.text, &end);
        int length = -1;
        EXPECT_EQ(Read(c, length), expected) << c.text;
        EXPECT_EQ(length, end - c.text) << c.text;
    }
}

TEST(NumberText, NanIsRead) {
    float v = 0.0f;
    const char text[] = "nan(x)";
    EXPECT_EQ(fk::ParseFloat(text, text + 6, v), text + 6);
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(v));
}

TEST(NumberText, ReadStopsAtTheEndOfItsRange) {
    float v = 0.0f;
    const char text[] = "12.75";
    // Only "12" lies inside the range; the ".75" behind it must not be looked at.
    EXPECT_EQ(fk::ParseFloat(text, text + 2, v), text + 2);
    EXPECT_EQ(v, 12.0f);
}

TEST(NumberText, WritesAsPrintfInTheCLocale) {
    const double values[] = {0.5, -0.0, 1234.56789, 0.00005, 1e20, -3.25, 2.5e-5};
    for (double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.4f", value);
        char text[64];
        EXPECT_EQ(fk::FormatFixed(value, 4, text, sizeof text), static_cast<int>(std::strlen(expected)));
        EXPECT_STREQ(text, expected);
    }
}

TEST(NumberText, WriteIntoATooSmallBufferIsEmpty) {
    // Filled beforehand, so that an empty result proves the terminator was written. "123.5000"
    // needs nine bytes with its terminator.
    char text[4] = "xyz";
    EXPECT_EQ(fk::FormatFixed(123.5, 4, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

using NumberTextCommaLocale = CommaLocale;

TEST_F(NumberTextCommaLocale, ReadsWithAPoint) { ExpectCases(); }

TEST_F(NumberTextCommaLocale, WritesWithAPoint) {
    char text[32];
    fk::FormatFixed(0.5, 4, text, sizeof text);
    EXPECT_STREQ(text, "0.5000");
    fk::FormatFixed(-1250.25, 1, text, sizeof text);
    // -1250.25 is an exact tie and goes to the even digit 2.
    EXPECT_STREQ(text, "-1250.2");
}

}  // namespace
}  // namespace numbertext_test
