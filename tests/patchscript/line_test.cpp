// Patch lines against the exact bytes they write: every kind, bases, saturation, sizes, padding,
// lists, comments and double blanks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "patchscript/core/line.h"

namespace patchscript {
namespace {

using Memory = std::map<std::uint32_t, std::uint8_t>;

struct Segment {
    std::uint32_t address;
    const char* hex;  // bytes as "61 62 63"; "90*44" repeats a byte
};

// Builds the memory a case expects. In "90*44" the first scan reads hex 90 and stops at the star,
// then the second reads the decimal count 44, and 44 bytes of 0x90 are stored from the current
// address on.
Memory Expected(const std::vector<Segment>& segments) {
    Memory m;
    for (const Segment& s : segments) {
        std::uint32_t at = s.address;
        const char* p = s.hex;
        unsigned byte = 0, count = 0;
        int used = 0;
        // %n stores the characters consumed and does not count in sscanf's result, so 1 means that
        // a byte was read. The blank in the format skips the gaps between bytes.
        while (std::sscanf(p, " %x%n", &byte, &used) == 1) {
            p += used;
            count = 1;
            if (*p == '*' && std::sscanf(p + 1, "%u%n", &count, &used) == 1) p += 1 + used;
            for (unsigned i = 0; i < count; ++i) m[at++] = static_cast<std::uint8_t>(byte);
        }
    }
    return m;
}

// Plays the writes in order into an empty memory, so a later write replaces bytes of an earlier
// one. The 32-bit address sum wraps around.
Memory Apply(const std::vector<PatchWrite>& writes) {
    Memory m;
    for (const PatchWrite& w : writes) {
        for (std::size_t i = 0; i < w.bytes.size(); ++i) m[w.address + static_cast<std::uint32_t>(i)] = w.bytes[i];
    }
    return m;
}

// The map is sorted by address, so equal memories give equal text, and a failed comparison shows
// address and byte pairs. An empty memory gets a visible word instead of an empty string.
std::string Describe(const Memory& m) {
    std::string out;
    char item[32];
    for (const auto& [address, byte] : m) {
        std::snprintf(item, sizeof item, "%08X:%02X ", address, byte);
        out += item;
    }
    return out.empty() ? "(nothing)" : out;
}

struct LineCase {
    const char* line;
    std::vector<Segment> bytes;
};

constexpr std::uint32_t A = 0x401000;

// Sizes 1, 2 and 4 store the value little-endian; other positive sizes repeat its low byte, so
// 0x123456, automatically three bytes, gives 56 56 56. Sizes count as a signed byte: 300 becomes
// 44, while 200 becomes -56 and fills nothing. A list item sits at its index times its own size,
// so in "-1,1" the 1 replaces the second FF. Single blanks separate fields: after a double blank
// the value is empty and reads as 0, and the next field is the size. So "0x00401000  4" writes
// four zeros, and "0x90" there, being -112, writes none.
const LineCase kCases[] = {
    // integers with automatic and explicit sizes
    {"0x00858B24 100", {{0x858B24, "64"}}},
    {"0x00858B24 100 4", {{0x858B24, "64 00 00 00"}}},
    {"0x00401000 0x1234", {{A, "34 12"}}},
    {"0x00401000 0x123456", {{A, "56 56 56"}}},
    {"0x00401000 0x1000000", {{A, "00 00 00 01"}}},
    {"0x00401000 -1", {{A, "FF FF FF FF"}}},
    {"0x00401000 -1 2", {{A, "FF FF"}}},
    {"0x00401000 0x11223344 1", {{A, "44"}}},
    {"0x00401000 0x11223344 2", {{A, "44 33"}}},
    {"0x00401000 0x11223344 3", {{A, "44 44 44"}}},
    {"0x00401000 0x11223344 4", {{A, "44 33 22 11"}}},
    {"0x00401000 0x11223344 5", {{A, "44*5"}}},
    {"0x00401000 0x11223344 0", {}},
    {"0x00401000 7 0x101", {{A, "07"}}},
    {"0x00401000 7 -3", {}},
    {"0x00401000 5 ", {}},
    {"0x00401000", {{A, "00"}}},
    // bases and saturation, in the value and in the address
    {"0x00401000 010", {{A, "08"}}},
    {"0x00401000 0X1f", {{A, "1F"}}},
    {"0x00401000 09", {{A, "00"}}},
    {"4198400 7", {{A, "07"}}},
    {"010000 7", {{0x1000, "07"}}},
    {"0x00401000 99999999999", {{A, "FF FF FF 7F"}}},
    {"0x00401000 0xFFFFFFFF", {{A, "FF FF FF 7F"}}},
    {"0x00401000 -99999999999", {{A, "00 00 00 80"}}},
    {"0xFFFFFFFF 1", {{0x7FFFFFFF, "01"}}},
    {"-1 1", {{0xFFFFFFFF, "01"}}},
    // fills
    {"0x00401000 P 5", {{A, "90*5"}}},
    {"0x00401000 L", {{A, "00"}}},
    {"0x00401000 P", {{A, "90"}}},
    {"0x00401000 P 200", {}},
    {"0x00401000 P 300", {{A, "90*44"}}},
    {"0x00401000 L 127", {{A, "00*127"}}},
    {"0x00401000 P 0x17F", {{A, "90*127"}}},
    {"0x00401000 L 0", {}},
    {"0x00401000 L -1", {}},
    {"0x00401000 PL 2", {{A, "00 00"}}},
    {"0x00401000 p 5", {{A, "00*5"}}},
    {"0x00401000 l", {{A, "00"}}},
    // floats
    {"0x00401000 1.5", {{A, "00 00 C0 3F"}}},
    {"0x00401000 1.5 2", {{A, "00 00 C0 3F"}}},
    {"0x00401000 -2.5e1", {{A, "00 00 C8 C1"}}},
    {"0x00401000 .5", {{A, "00 00 00 3F"}}},
    {"0x00401000 0.1", {{A, "CD CC CC 3D"}}},
    {"0x00401000 .", {{A, "00 00 00 00"}}},
    {"0x00401000 1.5,2", {{A, "00 00 C0 3F"}}},
    // lists
    {"0x00401000 0x90,0x90,0x90", {{A, "90 90 90"}}},
    {"0x00401000 1,0x100", {{A, "01"}, {A + 2, "00 01"}}},
    {"0x00401000 1,2,3 2", {{A, "01 00 02 00 03 00"}}},
    {"0x00401000 1,2 3", {{A, "01 01 01 02 02 02"}}},
    {"0x00401000 0x1234,5", {{A, "34 05"}}},
    {"0x00401000 -1,1", {{A, "FF 01 FF FF"}}},
    {"0x00401000 1,,2", {{A, "01 00 02"}}},
    {"0x00401000 1, 2", {{A, "01 00 00 00"}}},
    {"0x00401000 1,2 0", {}},
    // text and padding
    {"0x00401000 \"abc\" 3", {{A, "61 62 63 00 00 00"}}},
    {"0x00401000 \"hi\"", {{A, "68 69 00"}}},
    {"0x00401000 \"a b\"", {{A, "61 20 62 00"}}},
    {"0x00401000 \"ab\" 200", {{A, "61 62 00"}}},
    {"0x00401000 \"ab\" 1", {{A, "61 62 00"}}},
    {"0x00401000 \"ab\" 0x104", {{A, "61 62 00 00 00 00"}}},
    {"0x00401000 \"ab\"x 2", {{A, "61 62 00 00"}}},
    {"0x00401000 \"ab\"  3", {{A, "61 62 00"}}},
    {"0x00401000 \"ab\" 2 9", {{A, "61 62 00 00"}}},
    {"0x00401000 \"\" 5", {{A, "00*5"}}},
    {"0x00401000 \"abc", {{A, "61 62 63 00"}}},
    {"0x00401000 \"P.L,\"", {{A, "50 2E 4C 2C 00"}}},
    {"0x00401000 x\"y\"", {{A, "79 00"}}},
    // comments, empty lines and blanks
    {"#0x00401000 0x90", {}},
    {"", {}},
    {" 0x00401000 0x90", {}},
    {" 0x00401000", {{0, "00 00 00"}}},
    {"0x00401000  0x90", {}},
    {"0x00401000  4", {{A, "00*4"}}},
    {"0x00401000 0x90 # note", {}},
};

TEST(ParseLine, WritesExactlyTheExpectedBytes) {
    for (const LineCase& c : kCases) {
        // Only the resulting memory is compared here, so how the bytes are split into writes, and
        // in what order, is left to the next test.
        EXPECT_EQ(Describe(Expected(c.bytes)), Describe(Apply(ParseLine(c.line)))) << "line: " << c.line;
    }
}

TEST(ParseLine, EachRangeIsOneWriteInOrder) {
    const std::vector<PatchWrite> text = ParseLine("0x00401000 \"abc\" 3");
    ASSERT_EQ(2u, text.size());
    EXPECT_EQ((PatchWrite{A, {0x61, 0x62, 0x63, 0x00}}), text[0]);
    // The padding starts at the terminator and not behind it: three letters, then three zeros from
    // A + 3, so six bytes in all although the two writes hold seven.
    EXPECT_EQ((PatchWrite{A + 3, {0, 0, 0}}), text[1]);

    const std::vector<PatchWrite> list = ParseLine("0x00401000 1,0x100");
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ((PatchWrite{A, {0x01}}), list[0]);
    // 0x100 needs two bytes, so item 1 starts at offset 1 * 2 and the byte at A + 1 stays
    // untouched.
    EXPECT_EQ((PatchWrite{A + 2, {0x00, 0x01}}), list[1]);

    const std::vector<PatchWrite> fill = ParseLine("0x00401000 P 5");
    ASSERT_EQ(1u, fill.size());
    EXPECT_EQ(5u, fill[0].bytes.size());
}

// An address is read as a signed integer and then used as 32 unsigned bits. 0xFFFFFFFF saturates
// to 0x7FFFFFFF, and item 1 of size 4 lands at 0x80000003, past the signed range. "-4" becomes
// 0xFFFFFFFC, so the next items wrap to 0 and 4.
TEST(ParseLine, ListOffsetsWrapAroundTheAddressSpace) {
    const std::vector<PatchWrite> list = ParseLine("0xFFFFFFFF 1,2 4");
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(0x7FFFFFFFu, list[0].address);
    EXPECT_EQ(0x80000003u, list[1].address);
    const std::vector<PatchWrite> wrapped = ParseLine("-4 1,2,3 4");
    ASSERT_EQ(3u, wrapped.size());
    EXPECT_EQ(0xFFFFFFFCu, wrapped[0].address);
    EXPECT_EQ(0x00000000u, wrapped[1].address);
    EXPECT_EQ(0x00000004u, wrapped[2].address);
}

}  // namespace
}  // namespace patchscript
