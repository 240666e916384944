// A small Direct3D 9 shader bytecode encoder, evaluated at compile time: version, comment and end
// tokens, instruction tokens (with the length field from shader model 2 on), register parameter
// tokens and the constant table ("CTAB" comment) that names the constants a program uses. The
// token layout is the one Direct3D 9 documents for its driver interface (d3d9types.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace skyshade::tokens {

using Token = std::uint32_t;

constexpr Token VertexShaderVersion(int major, int minor) { return 0xFFFE0000u | Token(major) << 8 | Token(minor); }
constexpr Token PixelShaderVersion(int major, int minor) { return 0xFFFF0000u | Token(major) << 8 | Token(minor); }
constexpr Token kEnd = 0x0000FFFFu;
constexpr Token CommentToken(std::size_t dwords) { return 0x0000FFFEu | Token(dwords) << 16; }

enum Opcode : Token {
    kMov = 1, kAdd = 2, kMul = 5, kDp4 = 9, kFrc = 19, kDcl = 31, kTexld = 66, kDef = 81, kCmp = 88,
};

enum RegisterType : Token {
    kTemp = 0, kInput = 1, kConst = 2, kTexture = 3, kRastOut = 4, kAttrOut = 5, kTexCoordOut = 6,
    kColorOut = 8, kSampler = 10,
};

constexpr Token kMaskX = 0x1, kMaskY = 0x2, kMaskZ = 0x4, kMaskW = 0x8, kMaskAll = 0xF;
// Swizzles: two bits per component, source component of x in bits 0-1, y 2-3, z 4-5, w 6-7.
constexpr Token kSwizzleXYZW = 0xE4;
constexpr Token Replicate(int component) { return Token(component) * 0x55; }

// Register parameter token: bit 31 set, type split over bits 28-30 and 11-12, number in 0-10.
constexpr Token Register(RegisterType type, int number) {
    return 0x80000000u | (Token(type) & 7) << 28 | (Token(type) & 0x18) << 8 | (Token(number) & 0x7FF);
}
constexpr Token Dst(RegisterType type, int number, Token mask = kMaskAll) {
    return Register(type, number) | mask << 16;
}
constexpr Token Src(RegisterType type, int number, Token swizzle = kSwizzleXYZW, bool negate = false) {
    return Register(type, number) | swizzle << 16 | (negate ? 1u << 24 : 0u);
}

// Usage token of a dcl in a vertex shader: declaration usage in bits 0-4, usage index in 16-19.
enum DeclUsage : Token { kUsagePosition = 0, kUsageTexCoord = 5, kUsageColor = 10 };
constexpr Token VertexInputUsage(DeclUsage usage, int index = 0) { return 0x80000000u | usage | Token(index) << 16; }
// Usage token of a pixel shader input dcl, and of a sampler dcl (texture type in bits 27-30).
constexpr Token kPixelInputUsage = 0x80000000u;
constexpr Token kSampler2DUsage = 0x80000000u | 2u << 27;

constexpr Token FloatBits(float value) { return __builtin_bit_cast(Token, value); }

// A program under construction. Instruction tokens carry their parameter count from shader
// model 2 on; shader model 1 leaves that field 0.
struct Program {
    Token data[512]{};
    std::size_t size = 0;
    bool lengthField = false;

    constexpr void Add(Token t) { data[size++] = t; }
    constexpr void Op(Opcode op, std::initializer_list<Token> params) {
        Add(op | (lengthField ? Token(params.size()) << 24 : 0u));
        for (Token p : params) Add(p);
    }
};

// Constant-table entries.
enum RegisterSet : std::uint16_t { kSetFloat4 = 2, kSetSampler = 3 };
enum ParameterClass : std::uint16_t { kClassMatrixColumns = 3, kClassObject = 4 };
enum ParameterType : std::uint16_t { kTypeFloat = 3, kTypeSampler2D = 12 };

struct ConstantEntry {
    const char* name;
    RegisterSet set;
    std::uint16_t index, count;
    ParameterClass cls;
    ParameterType type;
    std::uint16_t rows, columns;
};

// Appends the "CTAB" comment: header (28 bytes), one 20-byte record per constant, one 16-byte type
// record per constant, then the names, the target name and the creator text; offsets count from
// the first byte after the "CTAB" code.
constexpr void AddConstantTable(Program& p, Token version, const char* target, const char* creator,
                                std::initializer_list<ConstantEntry> constants) {
    std::uint8_t bytes[1024]{};
    std::size_t n = 0;
    auto u16 = [&](std::size_t at, std::uint32_t v) {
        bytes[at] = std::uint8_t(v);
        bytes[at + 1] = std::uint8_t(v >> 8);
    };
    auto u32 = [&](std::size_t at, std::uint32_t v) {
        u16(at, v & 0xFFFF);
        u16(at + 2, v >> 16);
    };
    auto text = [&](const char* s) {
        const std::size_t at = n;
        for (; *s; ++s) bytes[n++] = std::uint8_t(*s);
        bytes[n++] = 0;
        return std::uint32_t(at);
    };
    const std::size_t count = constants.size();
    const std::size_t infoAt = 28, typeAt = infoAt + 20 * count;
    n = typeAt + 16 * count;
    std::size_t i = 0;
    for (const ConstantEntry& c : constants) {
        const std::size_t info = infoAt + 20 * i, type = typeAt + 16 * i;
        u32(info + 0, text(c.name));
        u16(info + 4, c.set);
        u16(info + 6, c.index);
        u16(info + 8, c.count);
        u32(info + 12, std::uint32_t(type));
        u16(type + 0, c.cls);
        u16(type + 2, c.type);
        u16(type + 4, c.rows);
        u16(type + 6, c.columns);
        u16(type + 8, 1);  // elements
        ++i;
    }
    u32(0, 28);
    u32(8, version);
    u32(12, std::uint32_t(count));
    u32(16, std::uint32_t(infoAt));
    u32(24, text(target));
    u32(4, text(creator));
    const std::size_t dwords = (n + 3) / 4;
    p.Add(CommentToken(dwords + 1));
    p.Add(0x42415443u);  // "CTAB"
    for (std::size_t d = 0; d < dwords; ++d) {
        p.Add(Token(bytes[4 * d]) | Token(bytes[4 * d + 1]) << 8 | Token(bytes[4 * d + 2]) << 16 |
              Token(bytes[4 * d + 3]) << 24);
    }
}

// The finished program as an array of exactly its size.
template <std::size_t N>
constexpr std::array<Token, N> Freeze(const Program& p) {
    std::array<Token, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = p.data[i];
    return out;
}

}  // namespace skyshade::tokens
