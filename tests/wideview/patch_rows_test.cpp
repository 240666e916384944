// Encoding and applying patch rows through a writer.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "common/patch_list.h"

namespace {

using fk::PatchKind;
using fk::PatchRow;

// Keyed by destination, so a second write to one address replaces the first; a test clears it
// before use.
std::map<fk::HostAddr, std::vector<std::uint8_t>> g_writes;
// The one address whose write fails; 0 refuses none of the sites used here.
fk::HostAddr g_refused = 0;

// Returns false before recording, so a refused row leaves no entry in g_writes.
bool RecordWrite(fk::HostAddr dst, const void* bytes, std::size_t size) {
    if (dst == g_refused) return false;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    g_writes[dst] = std::vector<std::uint8_t>(p, p + size);
    return true;
}

using Bytes = std::vector<std::uint8_t>;

// A row that cannot be encoded yields length 0, which the tests see as an empty vector.
Bytes Encode(const PatchRow& row, const fk::HostAddr* targets, std::size_t count) {
    std::uint8_t out[fk::kPatchMaxBytes];
    const std::size_t n = fk::EncodePatchRow(row, targets, count, out);
    return Bytes(out, out + n);
}

TEST(PatchRows, EncodesEachKind) {
    const fk::HostAddr targets[] = {0x10002000, 0x00401000};
    EXPECT_EQ((Bytes{0xEB, 0x10}), Encode(fk::BytesRow(0x52C9BB, {0xEB, 0x10}), targets, 2));
    EXPECT_EQ((Bytes{0x90, 0x90, 0x90}), Encode(fk::FillRow(0x57F241, 0x90, 3), targets, 2));
    // The value goes out lowest byte first.
    EXPECT_EQ((Bytes{0x00, 0x00, 0x1B, 0x44}), Encode(fk::Le32Row(0x57F8FC, 0x441B0000), targets, 2));
    // rel32 field at 0x53D695: target - (field + 4).
    const std::uint32_t rel = 0x10002000u - (0x53D695u + 4);
    // Here rel is 0x10002000 - 0x53D699 = 0x0FAC4967, so the bytes are 67 49 AC 0F.
    EXPECT_EQ((Bytes{static_cast<std::uint8_t>(rel), static_cast<std::uint8_t>(rel >> 8),
                     static_cast<std::uint8_t>(rel >> 16), static_cast<std::uint8_t>(rel >> 24)}),
              Encode(fk::TargetRow(0x53D695, PatchKind::Rel32, 0), targets, 2));
    // A backward jump wraps modulo 2^32.
    const std::uint32_t back = 0x00401000u - (0x50AD4Au + 5);
    // The displacement counts from the end of the five-byte jump: 0x401000 - 0x50AD4F wraps to
    // 0xFFEF62B1.
    EXPECT_EQ((Bytes{0xE9, static_cast<std::uint8_t>(back), static_cast<std::uint8_t>(back >> 8),
                     static_cast<std::uint8_t>(back >> 16), static_cast<std::uint8_t>(back >> 24)}),
              Encode(fk::TargetRow(0x50AD4A, PatchKind::Jump, 1), targets, 2));
    EXPECT_EQ((Bytes{0x00, 0x20, 0x00, 0x10}), Encode(fk::TargetRow(0x43CF59, PatchKind::Address, 0), targets, 2));
}

TEST(PatchRows, RefusesRowsThatCannotBeEncoded) {
    const fk::HostAddr targets[] = {0x10002000};
    EXPECT_TRUE(Encode(fk::TargetRow(0x43CF59, PatchKind::Address, 1), targets, 1).empty());
    EXPECT_TRUE(Encode(fk::TargetRow(0x43CF59, PatchKind::Jump, 0), nullptr, 0).empty());
    const fk::HostAddr absent[] = {0};
    // Index 0 is in range here, but a zero address counts as a missing target.
    EXPECT_TRUE(Encode(fk::TargetRow(0x43CF59, PatchKind::Jump, 0), absent, 1).empty());
    EXPECT_TRUE(Encode(fk::BytesRow(0x43CF59, {}), targets, 1).empty());
    // Nine bytes are offered and the row's size is capped at kPatchMaxBytes, the size of the
    // buffers that callers encode into.
    EXPECT_EQ(fk::kPatchMaxBytes, fk::BytesRow(0x1000, {1, 2, 3, 4, 5, 6, 7, 8, 9}).size);
}

// The span depends on kind and size, not on the target, so it can be taken without a target list.
// A jump is its opcode plus four bytes.
TEST(PatchRows, SpansFollowTheKind) {
    EXPECT_EQ(2u, fk::PatchSpan(fk::BytesRow(1, {1, 2})));
    EXPECT_EQ(4u, fk::PatchSpan(fk::TargetRow(1, PatchKind::Rel32, 0)));
    EXPECT_EQ(5u, fk::PatchSpan(fk::TargetRow(1, PatchKind::Jump, 0)));
    EXPECT_EQ(4u, fk::PatchSpan(fk::TargetRow(1, PatchKind::Address, 0)));
}

TEST(PatchRows, SkipsRefusedAndInvalidRowsAndGoesOn) {
    g_writes.clear();
    g_refused = 0x2000;
    const fk::HostAddr targets[] = {0x12345678};
    const PatchRow rows[] = {
        fk::BytesRow(0x1000, {0xEB, 0x01}),
        fk::TargetRow(0x2000, PatchKind::Address, 0),  // protection change refused
        fk::TargetRow(0x3000, PatchKind::Address, 9),  // no such target
        fk::TargetRow(0x4000, PatchKind::Address, 0),
    };
    // The result counts rows actually written: the first and the last of four. A failure in the
    // middle must not stop the rows after it.
    EXPECT_EQ(2, fk::ApplyPatchRows(rows, 4, targets, 1, &RecordWrite));
    ASSERT_EQ(2u, g_writes.size());
    EXPECT_EQ((Bytes{0xEB, 0x01}), g_writes[0x1000]);
    EXPECT_EQ((Bytes{0x78, 0x56, 0x34, 0x12}), g_writes[0x4000]);
    // The global outlives this test, so a leftover value would refuse writes to 0x2000 in a later
    // one.
    g_refused = 0;
}

}  // namespace
