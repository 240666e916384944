// The edge cases of the format code, as tables: decompiled lines, number texts, the field
// splitter and compiled records.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "byte_image.h"
#include "core/ipl_binary.h"
#include "core/ipl_fields.h"
#include "core/ipl_numbers.h"
#include "core/ipl_text.h"

namespace iplconv {
namespace {

using iplconv_test::ByteImage;

// Reads the bytes and formats the result as text lines. The check is non-fatal because a fatal one
// cannot be used in a function that returns a value; after a failed read, formatting still runs on
// whatever ipl then holds.
std::vector<std::string> Decompile(const std::vector<unsigned char>& bytes) {
    IplBinary ipl;
    IplError error;
    EXPECT_TRUE(ReadBinaryIpl(bytes.data(), bytes.size(), ipl, error)) << error.message;
    return FormatTextIpl(ipl);
}

// Builds a file with one instance and no cars. The rotation is fixed at 0, 0, 0, 1, which is why
// the expected lines all end their decimals with 1.00000. The order is that of the binary record,
// where model, interior and LOD follow the seven floats, unlike the text line.
ByteImage InstanceImage(float x, float y, float z, std::int32_t model, std::int32_t interior,
                        std::int32_t lod) {
    ByteImage image;
    image.Header(1, 0).Float(x).Float(y).Float(z).Float(0).Float(0).Float(0).Float(1);
    image.Int(model).Int(interior).Int(lod);
    return image;
}

// Builds a file with one car at position 1, 2, 3. The number of values is not checked here: a
// caller must pass eight to complete the record the header announces.
ByteImage CarImage(float angle, const std::vector<std::int32_t>& values) {
    ByteImage image;
    image.Header(0, 1).Float(1).Float(2).Float(3).Float(angle);
    for (std::int32_t v : values) image.Int(v);
    return image;
}

struct DecompileCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::vector<std::string> lines;
};

// Signedness depends on the field. Model and interior print as unsigned, so -2 becomes 4294967294.
// The LOD does too, except that -1 stays -1. Of the car values, only 4 to 6 are unsigned: -7 as
// value 4 prints as 4294967289, while -1 in the others stays -1. A stored angle of -0.5 times -100
// prints as 50.00.
TEST(IplFormatTable, DecompiledLines) {
    const DecompileCase cases[] = {
        {"empty sections", ByteImage().Header(0, 0).bytes, {"inst", "end", "cars", "end"}},
        {"negative counts give no records", ByteImage().Header(-5, -1).bytes,
         {"inst", "end", "cars", "end"}},
        {"LOD -1 and a plain model",
         InstanceImage(2488.5625f, -1.5f, 0, 1234, 0, -1).bytes,
         {"inst", "1234, dummy, 0, 2488.56250, -1.50000, 0.00000, 0.00000, 0.00000, 0.00000, 1.00000, -1",
          "end", "cars", "end"}},
        {"model and interior unsigned, LOD unsigned unless all bits set",
         InstanceImage(12.5f, 0, 0, -1, -2, -2).bytes,
         {"inst",
          "4294967295, dummy, 4294967294, 12.50000, 0.00000, 0.00000, 0.00000, 0.00000, 0.00000, 1.00000, 4294967294",
          "end", "cars", "end"}},
        {"angle times -100, values 4 to 6 always unsigned",
         CarImage(0.0314159f, {-1, -1, -1, -1, -1, -1, -1, -1}).bytes,
         {"inst", "end", "cars",
          "1.00000, 2.00000, 3.00000, -3.14, -1, -1, -1, 4294967295, 4294967295, 4294967295, -1, -1",
          "end"}},
        {"car values as stored", CarImage(-0.5f, {400, 0, 2, 3, -7, 5, 6, 7}).bytes,
         {"inst", "end", "cars",
          "1.00000, 2.00000, 3.00000, 50.00, 400, 0, 2, 3, 4294967289, 5, 6, 7", "end"}},
    };
    for (const DecompileCase& c : cases) {
        EXPECT_EQ(Decompile(c.bytes), c.lines) << c.name;
    }
}

// The stored instance offset is 9999, far beyond the 116 bytes of this image, yet the record must
// be found directly after the 76-byte header. The offsets are kept for display and do not steer
// the reading.
TEST(IplFormatTable, HeaderLinesShowStoredOffsetsWhileRecordsFollowTheHeader) {
    ByteImage image;
    image.Text("bnry").Int(1).Int(2).Int(3).Int(4).Int(0).Int(6);
    // Each header number after the counts is the negative of its position, so a swapped pair of
    // fields shows up in the expected lines: the eighth number must appear as unusize1: -8.
    for (int i = 7; i <= 18; ++i) image.Int(i == 7 ? 9999 : -i);
    image.Float(5).Float(6).Float(7).Float(0).Float(0).Float(0).Float(1).Int(9).Int(0).Int(-1);
    IplBinary ipl;
    IplError error;
    ASSERT_TRUE(ReadBinaryIpl(image.bytes.data(), image.bytes.size(), ipl, error)) << error.message;
    const std::vector<std::string> expected = {
        "bnry", "noii: 1", "nou1: 2", "nou2: 3", "nou3: 4", "nopc: 0", "nou4: 6",
        "offii: 9999", "unusize1: -8", "offu1: -9", "unusize2: -10", "offu2: -11",
        "unusize3: -12", "offu3: -13", "unusize4: -14", "offpc: -15", "unusize5: -16",
        "offu4: -17", "unusize6: -18"};
    EXPECT_EQ(FormatHeaderLines(ipl.header), expected);
    // Fatal, because the next lines index the first instance.
    ASSERT_EQ(ipl.instances.size(), 1u);
    EXPECT_EQ(ipl.instances[0].posX, 5.0f);
    EXPECT_EQ(ipl.instances[0].modelId, 9);
}

// The string is built from the buffer and the value WriteFixed returns, so it does not depend on a
// terminating zero. The buffer must have kMaxFixedText characters to hold the longest case.
std::string Fixed(double value, int decimals) {
    char text[kMaxFixedText];
    return std::string(text, WriteFixed(text, value, decimals));
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// The number of decimals varies because coordinates use 5 and the car angle 2. Negative zero keeps
// its sign, and the largest float is written out in full with 39 digits before the point. NaN and
// the infinities become words without decimals.
TEST(IplFormatTable, FixedPoint) {
    const FixedCase cases[] = {
        {12.5, 5, "12.50000"},
        {2488.5625, 5, "2488.56250"},
        {-1.5, 5, "-1.50000"},
        {0.0, 5, "0.00000"},
        {-0.0, 5, "-0.00000"},
        {0.1f, 5, "0.10000"},                    // the float's exact value is 0.100000001490116...
        {static_cast<double>(0.0314159f) * -100, 2, "-3.14"},
        {0.000005, 5, "0.00001"},                // exact value of the double lies just above the half
        {1e-7, 5, "0.00000"},
        {3.4028234663852886e38, 5, "340282346638528859811704183484516925440.00000"},
        {std::numeric_limits<double>::quiet_NaN(), 5, "nan"},
        {std::numeric_limits<double>::infinity(), 5, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(IplFormatTable, FixedPointRoundsLikeExactDecimalExpansion) {
    // The C library's "%.5f" rounds the exact binary value; the locale-free writer must agree.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned overflow wraps, so every run tests the same sequence and a failure can be
        // repeated.
        state = state * 1664525u + 1013904223u;
        // Keeps the random sign and the 23 mantissa bits and replaces the exponent field with 100
        // plus the top five bits, that is 100 to 131. Magnitudes thus run from 2^-27 to just below
        // 32, with no NaN, infinity or subnormal, and cover both values that round to zero and
        // ordinary ones.
        const float f = std::bit_cast<float>((state & 0x807FFFFFu) | ((100u + (state >> 27)) << 23));
        char expected[64];
        // Uses the decimal point of the current C locale, so the comparison needs a locale with
        // '.'.
        std::snprintf(expected, sizeof(expected), "%.5f", static_cast<double>(f));
        ASSERT_EQ(Fixed(f, 5), expected);
    }
}

// The expected value is a bit pattern, because signed and unsigned spellings share the same 32
// bits. It has no meaning when ok is false.
struct IntCase {
    const char* text;
    bool ok;
    std::uint32_t pattern;
};

// The accepted range runs from -2147483648 to 4294967295, the signed and unsigned ranges joined.
// Hence "-1" and "4294967295" give the same bits, as do "2147483648" and "-2147483648". Leading
// zeros do not count towards the range, so a limit on text length would be wrong.
TEST(IplFormatTable, IntegerFields) {
    const IntCase cases[] = {
        {"0", true, 0},
        {"-1", true, 0xFFFFFFFF},
        {"4294967295", true, 0xFFFFFFFF},
        {"4294967294", true, 0xFFFFFFFE},
        {"2147483648", true, 0x80000000},
        {"-2147483648", true, 0x80000000},
        {"+17", true, 17},
        {"0000000000000000000042", true, 42},
        {"4294967296", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {" 1", false, 0},
    };
    for (const IntCase& c : cases) {
        std::int32_t value = 7;
        EXPECT_EQ(ParseIplInt32(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(static_cast<std::uint32_t>(value), c.pattern) << c.text;
        }
    }
}

// Comparing bits instead of values tells -0.0 from 0.0, which compare equal as floats.
struct FloatCase {
    const char* text;
    bool ok;
    std::uint32_t bits;
};

TEST(IplFormatTable, FloatFields) {
    const FloatCase cases[] = {
        {"10.5", true, std::bit_cast<std::uint32_t>(10.5f)},
        {"-3.25", true, std::bit_cast<std::uint32_t>(-3.25f)},
        {"+7", true, std::bit_cast<std::uint32_t>(7.0f)},
        {".5", true, std::bit_cast<std::uint32_t>(0.5f)},
        {"1.", true, std::bit_cast<std::uint32_t>(1.0f)},
        {"1e3", true, std::bit_cast<std::uint32_t>(1000.0f)},
        {"2.5E-1", true, std::bit_cast<std::uint32_t>(0.25f)},
        {"0.1", true, std::bit_cast<std::uint32_t>(0.1f)},
        {"-0.00000", true, 0x80000000},
        {"1e-60", true, 0},                       // nearest float32 is zero
        {"340282346638528859811704183484516925440.00000", true, 0x7F7FFFFF},
        {"inf", true, 0x7F800000},
        {"-inf", true, 0xFF800000},
        {"1e39", false, 0},
        {"", false, 0},
        {"1,5", false, 0},
        {"1e", false, 0},
        {"0x1p3", false, 0},
        {"infinity", false, 0},
        {"--1", false, 0},
        {"1.5f", false, 0},
    };
    for (const FloatCase& c : cases) {
        float value = 0;
        EXPECT_EQ(ParseIplFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(value), c.bits) << c.text;
        }
    }
    // NaN has many bit patterns, so it is checked apart from the table, by class and not by bits.
    float nan = 0;
    ASSERT_TRUE(ParseIplFloat("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
}

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

// Collects fields until the cursor reports the end. Each view is copied into a string before the
// next call, and scratch is declared first so that it outlives the cursor.
std::vector<std::string> SplitFields(std::string_view line) {
    std::string scratch;
    IplFieldCursor cursor(line, scratch);
    std::vector<std::string> fields;
    std::string_view field;
    while (cursor.Next(field)) fields.emplace_back(field);
    return fields;
}

// A comma, blanks, or both together separate fields, but two commas enclose an empty field. A
// comma at the very end also adds an empty field, while a comma followed by a blank does not.
// Quotes protect commas and blanks, a doubled quote stands for one, and an unclosed quote runs to
// the end of the line.
TEST(IplFormatTable, FieldSplitter) {
    const SplitCase cases[] = {
        {"a, b", {"a", "b"}},
        {"a ,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {"\t  a,b  ", {"a", "b"}},
        {"\"x, y\", z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
        {"\"open, quote", {"open, quote"}},
        {"\"\",1", {"", "1"}},
        {"", {}},
        {"   ", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitFields(c.line), c.fields) << c.line;
    }
    // A zero byte ends the line. The length is given explicitly because the table's plain C
    // strings would already stop there and never show the rest to the splitter.
    EXPECT_EQ(SplitFields(std::string_view("a,b\0,c", 6)), (std::vector<std::string>{"a", "b"}));
}

struct CompileCase {
    const char* name;
    std::string text;
    std::vector<unsigned char> bytes;
};

// Returns no bytes when the text is refused. Since every expected image has at least its 76-byte
// header, a refusal cannot pass for a match, and the error tells the caller why.
std::vector<unsigned char> Compile(const std::string& text, IplError& error) {
    IplBinary ipl;
    if (!ParseTextIpl(text, ipl, error)) return {};
    return WriteBinaryIpl(ipl);
}

TEST(IplFormatTable, CompiledImages) {
    ByteImage lamppost;
    // The instance offset is 76, the 4-byte tag plus 18 numbers of 4 bytes. The car offset below
    // is 116, one 40-byte instance further on.
    lamppost.Text("bnry").Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Int(76);
    for (int i = 0; i < 7; ++i) lamppost.Int(0);
    lamppost.Int(116).Int(0).Int(0).Int(0);
    lamppost.Float(10.5f).Float(-3.25f).Float(7).Float(0).Float(0).Float(0).Float(1);
    lamppost.Int(1234).Int(0).Int(-1);

    ByteImage car;
    car.Text("bnry").Int(0).Int(0).Int(0).Int(0).Int(1).Int(0).Int(76);
    for (int i = 0; i < 7; ++i) car.Int(0);
    // Without instances the car offset equals the instance offset, 76. The empty image below has
    // the same two offsets even though it holds no records.
    car.Int(76).Int(0).Int(0).Int(0);
    // The text angle -314.16 divided by -100 gives the stored 3.1416.
    car.Float(1).Float(2).Float(3).Float(3.1416f);
    // The list is 64-bit so that values above the signed range can be written just as they stand
    // in the text.
    for (std::int64_t v : {-1ll, 4294967295ll, 3000000000ll, 2147483648ll, 4ll, 5ll, 6ll, -7ll}) car.Int(v);

    ByteImage empty;
    empty.Text("bnry").Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(76);
    for (int i = 0; i < 7; ++i) empty.Int(0);
    empty.Int(76).Int(0).Int(0).Int(0);

    const CompileCase cases[] = {
        {"markers only", "inst\r\nend\r\ncars\r\nend\r\n", empty.bytes},
        {"LF and CR line ends, no final end of line", "inst\nend\rcars\r\nend", empty.bytes},
        {"instance with name ignored",
         "inst\n1234, lamppost, 0, 10.5, -3.25, 7, 0, 0, 0, 1, -1\nend\ncars\nend\n", lamppost.bytes},
        {"car angle divided by -100, unsigned values above the signed range",
         "inst\nend\ncars\n1, 2, 3, -314.16, -1, 4294967295, 3000000000, 2147483648, 4, 5, 6, -7\nend\n",
         car.bytes},
        {"blank and comment lines outside the sections ignored",
         "# comment\n\ninst\nend\n  \t\n  # between\ncars\nend\n\n#", empty.bytes},
        {"markers in any case, with blanks around them, after a byte-order mark",
         "\xEF\xBB\xBFINST \r\n1234, lamppost, 0, 10.5, -3.25, 7, 0, 0, 0, 1, -1\r\n\tEnd\t\r\n Cars\r\nEND  \r\n",
         lamppost.bytes},
    };
    for (const CompileCase& c : cases) {
        IplError error;
        EXPECT_EQ(Compile(c.text, error), c.bytes) << c.name << ": " << error.message;
    }
}

TEST(IplFormatTable, TooSmallNumbersReadAsZeroAndTooLargeAreRefused) {
    const FloatCase floats[] = {
        {"1e-50", true, 0},
        {"1e-999", true, 0},
        {"-1e-99999999999999999999", true, 0x80000000},
        {"0.000000000000000000000000000000000000000000000000001", true, 0},
        {"1e999", false, 0},
        {"100000000000000000000000000000000000000000e-2", false, 0},
    };
    for (const FloatCase& c : floats) {
        // Starts at 1, so a parser that reports success without storing the zero is caught.
        float value = 1;
        EXPECT_EQ(ParseIplFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(value), c.bits) << c.text;
        }
    }
    double angle = 1;
    EXPECT_TRUE(ParseIplDouble("-1e-999", angle));
    // Negative zero also passes here, since it compares equal to 0.0.
    EXPECT_EQ(angle, 0.0);
    EXPECT_FALSE(ParseIplDouble("1e999", angle));
}

}  // namespace
}  // namespace iplconv
