// Generated files with random records: decompile then compile gives back the same bytes, except
// floats rounded to five decimals and the angle to two decimals after the factor -100.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"

namespace iplconv {
namespace {

// Integers favour the patterns the text form treats specially.
std::int32_t RandomInt(std::mt19937& rng) {
    // Read as int32 these are 0, 1, the largest value, the smallest, the one above the smallest,
    // -2 and -1, so both ends of the range and the sign change are drawn often.
    static constexpr std::uint32_t kSpecial[] = {0,          1,          0x7FFFFFFF, 0x80000000,
                                                 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
    // One pick in four takes a special pattern, one in four a small number below 20000, and picks
    // 2 and 3 share the full 32-bit range.
    const std::uint32_t pick = rng() % 4;
    const std::uint32_t bits = pick == 0 ? kSpecial[rng() % std::size(kSpecial)]
                               : pick == 1 ? rng() % 20000
                                           : rng();
    return static_cast<std::int32_t>(bits);
}

// Floats: map coordinates, quaternion parts, values exact in five decimals, random bit patterns.
float RandomFloat(std::mt19937& rng) {
    switch (rng() % 5) {
        case 0: return std::uniform_real_distribution<float>(-3000.0f, 3000.0f)(rng);
        case 1: return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
        // Steps of 1/32 = 0.03125 need just five decimals. The numerator stays within 1000000,
        // below 2^24, so neither the conversion to float nor the division rounds.
        case 2: return static_cast<float>(static_cast<int>(rng() % 2000001) - 1000000) / 32.0f;
        case 3: return 0.0f;
        // Random bits also reach tiny and huge magnitudes. Infinity and NaN are swapped for -1
        // because ExpectRounded subtracts the two values: infinity minus infinity is NaN, and a
        // comparison with NaN fails.
        default: {
            float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            return std::isfinite(f) ? f : -1.0f;
        }
    }
}

// Builds records and a header that agree with each other. Both lists hold 0 to 39 entries, so
// empty sections occur too. Draws come from one generator in a fixed order; adding or moving one
// changes the data of the files that follow.
IplBinary RandomIpl(std::mt19937& rng) {
    IplBinary ipl;
    ipl.instances.resize(rng() % 40);
    ipl.cars.resize(rng() % 40);
    for (IplInstRecord& r : ipl.instances) {
        for (float* f : {&r.posX, &r.posY, &r.posZ, &r.rotX, &r.rotY, &r.rotZ, &r.rotW}) *f = RandomFloat(rng);
        r.modelId = RandomInt(rng);
        r.interior = RandomInt(rng);
        r.lod = RandomInt(rng);
    }
    for (IplCarRecord& r : ipl.cars) {
        for (float* f : {&r.posX, &r.posY, &r.posZ}) *f = RandomFloat(rng);
        // The text holds the angle times -100, so this range is written as numbers between 700 and
        // -700.
        r.angle = std::uniform_real_distribution<float>(-7.0f, 7.0f)(rng);
        for (std::int32_t& v : r.values) v = RandomInt(rng);
    }
    ipl.header.noii = static_cast<std::int32_t>(ipl.instances.size());
    ipl.header.nopc = static_cast<std::int32_t>(ipl.cars.size());
    ipl.header.offii = 76;
    // Cars follow the instances directly: 76 bytes of header plus 40 per instance (seven floats
    // and three integers). Three instances put the cars at 76 + 120 = 196; with none they start at
    // 76.
    ipl.header.offpc = static_cast<std::int32_t>(76 + 40 * ipl.instances.size());
    return ipl;
}

// One full trip: bytes to records, records to text, text back to records. It uses EXPECT because
// ASSERT needs a void function, so after a failed step it still returns what it has, and callers
// compare sizes before they index.
IplBinary DecompileAndCompile(const std::vector<unsigned char>& bytes) {
    IplBinary read;
    IplError error;
    EXPECT_TRUE(ReadBinaryIpl(bytes.data(), bytes.size(), read, error)) << error.message;
    const std::string text = WriteTextIpl(read);
    IplBinary compiled;
    EXPECT_TRUE(ParseTextIpl(text, compiled, error))
        << "line " << error.line << ": " << error.message;
    return compiled;
}

// Rounding to `decimals` places moves a value by at most half a unit of the last place, and
// the nearest float adds at most half an ulp of the result.
void ExpectRounded(float original, float back, double unit) {
    // The second term covers half an ulp of the result. For 3000, half an ulp is 2^-13, about
    // 0.00012, and 3000 * 2^-24 is about 0.00018. Working in double keeps the check from adding
    // float rounding of its own.
    const double bound = unit / 2 + std::fabs(static_cast<double>(back)) * 0x1p-24;
    EXPECT_LE(std::fabs(static_cast<double>(back) - static_cast<double>(original)), bound)
        << original << " came back as " << back;
}

TEST(IplRoundTrip, RandomFilesComeBackUpToTheStatedRounding) {
    // The fixed seed makes a failing file come up again on the next run.
    std::mt19937 rng(20240611);
    for (int file = 0; file < 300; ++file) {
        const IplBinary original = RandomIpl(rng);
        const std::vector<unsigned char> bytes = WriteBinaryIpl(original);
        const IplBinary back = DecompileAndCompile(bytes);

        // The header is rebuilt from the marker lines and equals the one written.
        const std::vector<unsigned char> image = WriteBinaryIpl(back);
        // A fatal size check comes first so that memcmp reads the same layout on both sides. Just
        // the header is compared bytewise here, since record floats may have been rounded.
        ASSERT_EQ(image.size(), bytes.size());
        EXPECT_EQ(std::memcmp(image.data(), bytes.data(), kHeaderSize), 0);

        // Must be fatal: the loop below indexes both lists by the original's count.
        ASSERT_EQ(back.instances.size(), original.instances.size());
        for (std::size_t i = 0; i < original.instances.size(); ++i) {
            const IplInstRecord& a = original.instances[i];
            const IplInstRecord& b = back.instances[i];
            EXPECT_EQ(b.modelId, a.modelId);
            EXPECT_EQ(b.interior, a.interior);
            EXPECT_EQ(b.lod, a.lod);
            const float fa[] = {a.posX, a.posY, a.posZ, a.rotX, a.rotY, a.rotZ, a.rotW};
            const float fb[] = {b.posX, b.posY, b.posZ, b.rotX, b.rotY, b.rotZ, b.rotW};
            for (int k = 0; k < 7; ++k) ExpectRounded(fa[k], fb[k], 1e-5);
        }
        ASSERT_EQ(back.cars.size(), original.cars.size());
        for (std::size_t i = 0; i < original.cars.size(); ++i) {
            const IplCarRecord& a = original.cars[i];
            const IplCarRecord& b = back.cars[i];
            for (int k = 0; k < kCarValueCount; ++k) EXPECT_EQ(b.values[k], a.values[k]);
            ExpectRounded(a.posX, b.posX, 1e-5);
            ExpectRounded(a.posY, b.posY, 1e-5);
            ExpectRounded(a.posZ, b.posZ, 1e-5);
            ExpectRounded(a.angle, b.angle, 1e-4);  // 0.01 after the factor -100
        }
        // Stops at the first file with a failure; otherwise up to 300 files could each report
        // dozens of mismatches.
        if (HasFailure()) return;
    }
}

// The numerators stay within 2000000, still exact in a float, and the resulting 1/32 steps fit
// five decimals. Nothing is rounded on the way, so whole files can be compared instead of single
// fields with a tolerance.
TEST(IplRoundTrip, ValuesExactInTheWrittenDecimalsComeBackBitForBit) {
    std::mt19937 rng(7);
    IplBinary ipl = RandomIpl(rng);
    for (IplInstRecord& r : ipl.instances) {
        for (float* f : {&r.posX, &r.posY, &r.posZ, &r.rotX, &r.rotY, &r.rotZ, &r.rotW}) {
            *f = static_cast<float>(static_cast<int>(rng() % 4000001) - 2000000) / 32.0f;
        }
    }
    for (IplCarRecord& r : ipl.cars) {
        // Byte comparison also catches a lost minus sign on zero, which == on floats would miss.
        // The other two fields cover the largest finite float and an infinity.
        r.posX = -0.0f;
        r.posY = 3.4028234663852886e38f;
        r.posZ = -std::numeric_limits<float>::infinity();
        // Quarter steps become whole numbers in the text: 0.25 is written as -25, so two decimals
        // lose nothing.
        r.angle = static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 4.0f;
    }
    const std::vector<unsigned char> bytes = WriteBinaryIpl(ipl);
    EXPECT_EQ(WriteBinaryIpl(DecompileAndCompile(bytes)), bytes);
}

TEST(IplRoundTrip, TextIsAFixedPointOfDecompileAfterCompile) {
    std::mt19937 rng(99);
    for (int file = 0; file < 50; ++file) {
        // The first trip may round, so its output is the starting point; the second trip then has
        // nothing left to round and must reproduce the bytes.
        const std::vector<unsigned char> once = WriteBinaryIpl(DecompileAndCompile(WriteBinaryIpl(RandomIpl(rng))));
        EXPECT_EQ(WriteBinaryIpl(DecompileAndCompile(once)), once);
    }
}

TEST(IplRoundTrip, NanComesBackAsNan) {
    IplBinary ipl;
    ipl.instances.resize(1);
    ipl.instances[0].posX = std::numeric_limits<float>::quiet_NaN();
    ipl.header.noii = 1;
    ipl.header.offii = 76;
    // One 40-byte instance after the 76-byte header: 76 + 40 = 116.
    ipl.header.offpc = 116;
    const IplBinary back = DecompileAndCompile(WriteBinaryIpl(ipl));
    ASSERT_EQ(back.instances.size(), 1u);
    // NaN differs from itself, so isnan is the test; which NaN pattern comes back is left open.
    EXPECT_TRUE(std::isnan(back.instances[0].posX));
}

TEST(IplRoundTrip, JoinedLinesEqualTheDirectlyWrittenText) {
    std::mt19937 rng(5);
    const IplBinary ipl = RandomIpl(rng);
    EXPECT_EQ(JoinTextLines(FormatTextIpl(ipl)), WriteTextIpl(ipl));
}

TEST(IplRoundTrip, DecompilingStraightFromTheBytesGivesTheSameText) {
    std::mt19937 rng(11);
    std::string text = "left from before";
    for (int file = 0; file < 20; ++file) {
        const IplBinary ipl = RandomIpl(rng);
        const std::vector<unsigned char> bytes = WriteBinaryIpl(ipl);
        IplError error;
        ASSERT_TRUE(DecompileBinaryIpl(bytes.data(), bytes.size(), text, error)) << error.message;
        EXPECT_EQ(text, WriteTextIpl(ipl));
    }
}

}  // namespace
}  // namespace iplconv
