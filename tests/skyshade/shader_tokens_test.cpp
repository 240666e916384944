/*
 * Checks the two sky shader token arrays, and the helpers that encode tokens and jumps, against
 * known values. ReadConstantTable decodes the table stored near the front of an array, and two
 * tests compare its first entry with the register and type each shader must declare. A third test
 * steps through the pixel shader by the lengths its own tokens carry. The last two tests use no
 * shader array and compare encoder results with literal values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/short_jump.h"
#include "core/sky_shaders.h"

namespace skyshade {
namespace {

using tokens::Token;

struct ConstantView {
    std::string name;
    std::uint16_t set, index, count, cls, type, rows, columns;
};

// Reads the "CTAB" comment right after the version token, checking every offset stays inside.
bool ReadConstantTable(const Token* program, std::size_t size, std::string& target, ConstantView& first,
                       std::uint32_t& count) {
    // The low half 0xFFFE marks a comment token, and its high half gives the payload length in
    // dwords. The tag constant is the text CTAB read as a little-endian dword.
    if (size < 3 || (program[1] & 0xFFFF) != 0xFFFE || program[2] != 0x42415443u) return false;
    const std::size_t dwords = program[1] >> 16;
    if (2 + dwords > size) return false;
    const auto* base = reinterpret_cast<const std::uint8_t*>(program + 3);
    // The payload length counts the tag dword, which base already lies past, so one dword is taken
    // off. Offsets inside the table count from base.
    const std::size_t bytes = (dwords - 1) * 4;
    auto u16 = [&](std::size_t at) { return std::uint16_t(base[at] | base[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at) | u16(at + 2) << 16); };
    auto str = [&](std::size_t at, std::string& out) {
        if (at >= bytes) return false;
        const void* end = std::memchr(base + at, 0, bytes - at);
        if (!end) return false;
        out.assign(reinterpret_cast<const char*>(base + at));
        return true;
    };
    if (u32(0) != 28 || u32(8) != program[0]) return false;
    count = u32(12);
    // An info record takes 20 bytes and holds the offset of its type record at byte 12, so both
    // records are bounds-checked before their fields are read.
    const std::size_t info = u32(16);
    if (count < 1 || info + 20 > bytes || !str(u32(24), target)) return false;
    const std::size_t type = u32(info + 12);
    if (type + 16 > bytes || !str(u32(info), first.name)) return false;
    first.set = u16(info + 4);
    first.index = u16(info + 6);
    first.count = u16(info + 8);
    first.cls = u16(type);
    first.type = u16(type + 2);
    first.rows = u16(type + 4);
    first.columns = u16(type + 6);
    return true;
}

TEST(ShaderTokens, VertexShaderConstantTable) {
    std::string target;
    ConstantView c;
    std::uint32_t count = 0;
    ASSERT_TRUE(ReadConstantTable(kSkyVertexShader.data(), kSkyVertexShader.size(), target, c, count));
    EXPECT_EQ(kSkyVertexShader[0], 0xFFFE0101u);
    EXPECT_EQ(target, "vs_1_1");
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(c.name, "projMatrix");
    EXPECT_EQ(c.set, 2);  // float4 registers
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.count, 4);
    EXPECT_EQ(c.cls, 3);  // column-major matrix
    EXPECT_EQ(c.type, 3);
    EXPECT_EQ(c.rows, 4);
    EXPECT_EQ(c.columns, 4);
    EXPECT_EQ(kSkyVertexShader.back(), 0x0000FFFFu);
}

TEST(ShaderTokens, PixelShaderConstantTable) {
    std::string target;
    ConstantView c;
    std::uint32_t count = 0;
    ASSERT_TRUE(ReadConstantTable(kSkyPixelShader.data(), kSkyPixelShader.size(), target, c, count));
    EXPECT_EQ(kSkyPixelShader[0], 0xFFFF0200u);
    EXPECT_EQ(target, "ps_2_0");
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(c.name, "grainRaster");
    EXPECT_EQ(c.set, 3);  // sampler
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.cls, 4);
    EXPECT_EQ(c.type, 12);  // 2D sampler
    EXPECT_EQ(kSkyPixelShader.back(), 0x0000FFFFu);
}

// Walks the instruction stream after the comment: shader model 2 instructions carry their own
// parameter count, which must land exactly on the end token.
TEST(ShaderTokens, PixelShaderInstructionLengthsChain) {
    // Skips the version token, the comment token and the comment payload: a payload of n dwords
    // puts the first instruction at index 2 + n.
    std::size_t i = 2 + (kSkyPixelShader[1] >> 16);
    int instructions = 0;
    while (i < kSkyPixelShader.size() && kSkyPixelShader[i] != 0x0000FFFFu) {
        // Bits 24 to 27 count the parameter tokens, and the extra 1 is the instruction token
        // itself.
        i += 1 + ((kSkyPixelShader[i] >> 24) & 0xF);
        ++instructions;
    }
    EXPECT_EQ(i, kSkyPixelShader.size() - 1);
    EXPECT_EQ(instructions, 13);
}

TEST(ShaderTokens, KnownEncodings) {
    using namespace tokens;
    EXPECT_EQ(Dst(kSampler, 0), 0xA00F0800u);
    EXPECT_EQ(Src(kTexture, 0), 0xB0E40000u);
    EXPECT_EQ(Dst(kRastOut, 0, kMaskX), 0xC0010000u);
    EXPECT_EQ(Dst(kColorOut, 0), 0x800F0800u);
    EXPECT_EQ(Src(kTemp, 2, kSwizzleXYZW, true), 0x81E40002u);
    EXPECT_EQ(Src(kConst, 0, Replicate(3)), 0xA0FF0000u);
    EXPECT_EQ(FloatBits(1.0f / 255.0f), 0x3B808081u);
}

TEST(ShortJump, ShortestFormForEachDistance) {
    struct Case {
        std::uint32_t from, to;
        std::vector<std::uint8_t> bytes;
    };
    // A displacement counts from the end of the jump: 0x1000 to 0x100C is 12 bytes, less the
    // 2-byte jump, giving EB 0A. Forward gaps of 1, 3 and 9 bytes become a single no-op of that
    // length.
    const Case cases[] = {
        {0x1000, 0x100C, {0xEB, 0x0A}},
        {0x1000, 0x1001, {0x90}},
        {0x1000, 0x1003, {0x0F, 0x1F, 0x00}},
        {0x1000, 0x1009, {0x66, 0x0F, 0x1F, 0x84, 0, 0, 0, 0, 0}},
        {0x1000, 0x1000, {0xEB, 0xFE}},
        {0x1000, 0x107F, {0xEB, 0x7D}},
        {0x1000, 0x0F80, {0xEB, 0x7E}},
        {0x1000, 0x1080, {0xE9, 0x7B, 0, 0, 0}},
        {0x1000, 0x0F7F, {0xE9, 0x7A, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        const JumpBytes j = EncodeShortestJump(c.from, c.to);
        // The size must match before memcmp, which would otherwise read past the expected bytes.
        ASSERT_EQ(j.size, c.bytes.size()) << std::hex << c.to;
        EXPECT_EQ(0, std::memcmp(j.bytes, c.bytes.data(), j.size)) << std::hex << c.to;
    }
}

}  // namespace
}  // namespace skyshade
