// The binary IPL image: header, object instances ("inst") and parked cars ("cars").
#pragma once

#include <cstdint>
#include <vector>

namespace iplconv {

inline constexpr char kBinaryMagic[4] = {'b', 'n', 'r', 'y'};
// Four magic bytes and 18 four-byte fields: 4 + 18 * 4 = 76.
inline constexpr std::uint32_t kHeaderSize = 76;
// Ten four-byte values: three for the position, four for the rotation and three integers, 10 * 4 =
// 40.
inline constexpr std::uint32_t kInstRecordSize = 40;
// Four floats and kCarValueCount integers: 4 * 4 + 8 * 4 = 48, so a change of that count changes
// this size too.
inline constexpr std::uint32_t kCarRecordSize = 48;
inline constexpr int kCarValueCount = 8;

// The 18 fields after the magic, in file order.
struct IplBinaryHeader {
    std::int32_t noii = 0;
    std::int32_t nou1 = 0;
    std::int32_t nou2 = 0;
    std::int32_t nou3 = 0;
    std::int32_t nopc = 0;
    std::int32_t nou4 = 0;
    std::int32_t offii = 0;
    std::int32_t unusize1 = 0;
    std::int32_t offu1 = 0;
    std::int32_t unusize2 = 0;
    std::int32_t offu2 = 0;
    std::int32_t unusize3 = 0;
    std::int32_t offu3 = 0;
    std::int32_t unusize4 = 0;
    std::int32_t offpc = 0;
    std::int32_t unusize5 = 0;
    std::int32_t offu4 = 0;
    std::int32_t unusize6 = 0;
};

// The member pointer lets one loop over kHeaderFields reach each field as header.*member, together
// with its label.
struct IplHeaderField {
    const char* label;
    std::int32_t IplBinaryHeader::*member;
};

// Labels and members in file order (offsets 4, 8, ... 72).
inline constexpr IplHeaderField kHeaderFields[] = {
    {"noii", &IplBinaryHeader::noii},         {"nou1", &IplBinaryHeader::nou1},
    {"nou2", &IplBinaryHeader::nou2},         {"nou3", &IplBinaryHeader::nou3},
    {"nopc", &IplBinaryHeader::nopc},         {"nou4", &IplBinaryHeader::nou4},
    {"offii", &IplBinaryHeader::offii},       {"unusize1", &IplBinaryHeader::unusize1},
    {"offu1", &IplBinaryHeader::offu1},       {"unusize2", &IplBinaryHeader::unusize2},
    {"offu2", &IplBinaryHeader::offu2},       {"unusize3", &IplBinaryHeader::unusize3},
    {"offu3", &IplBinaryHeader::offu3},       {"unusize4", &IplBinaryHeader::unusize4},
    {"offpc", &IplBinaryHeader::offpc},       {"unusize5", &IplBinaryHeader::unusize5},
    {"offu4", &IplBinaryHeader::offu4},       {"unusize6", &IplBinaryHeader::unusize6},
};
// Stops the build when the table and kHeaderSize disagree: 18 rows * 4 + 4 = 76. It counts rows,
// not struct members, so a new member and its row must be added together.
static_assert(sizeof(kHeaderFields) / sizeof(kHeaderFields[0]) * 4 + 4 == kHeaderSize);

struct IplInstRecord {
    float posX = 0, posY = 0, posZ = 0;
    float rotX = 0, rotY = 0, rotZ = 0, rotW = 0;  // quaternion
    std::int32_t modelId = 0;
    std::int32_t interior = 0;
    std::int32_t lod = -1;  // -1: none
};

struct IplCarRecord {
    float posX = 0, posY = 0, posZ = 0;
    float angle = 0;
    std::int32_t values[kCarValueCount] = {};
};

// The header holds its own numbers: changing the vectors does not update it.
struct IplBinary {
    IplBinaryHeader header;
    std::vector<IplInstRecord> instances;
    std::vector<IplCarRecord> cars;
};

}  // namespace iplconv
