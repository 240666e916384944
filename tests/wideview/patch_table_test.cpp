// wideview's patch list applied to a simulated host image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "common/host/widescreen.h"
#include "core/patch_table.h"
#include "core/table_summary.h"

namespace {

using fk::PatchKind;
using fk::PatchRow;
using Bytes = std::vector<std::uint8_t>;

// The image covers kHostLow up to but not including kHostHigh, 0x11FF000 bytes, and an address
// maps to index address - kHostLow.
constexpr fk::HostAddr kHostLow = 0x401000;
constexpr fk::HostAddr kHostHigh = 0x1600000;
// Marks a byte as untouched. A patch that writes this same value cannot be told from no write,
// which the checks below allow for.
constexpr std::uint8_t kFill = 0xCC;

// Every target at a distinct address outside the host image, as a loaded plug-in has them.
std::vector<fk::HostAddr> FakeTargets() {
    // The position in the vector is the Target value, so a row's target field indexes it directly.
    std::vector<fk::HostAddr> t(wideview::kTargetCount);
    // Spacing of 0x40 keeps a mixed-up index visible: target 2 is 0x10001080 and target 3 is
    // 0x100010C0. None is zero, since the encoder treats zero as a missing target.
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 0x10001000 + 0x40 * i;
    return t;
}

// The writer is handed to ApplyPatchRows as a bare function with no object, so it finds the
// current fixture's image through this pointer. It is valid only between SetUp and TearDown.
Bytes* g_image = nullptr;

// A write that leaves the image is refused whole, and its row is then not counted in applied_. A
// write ending exactly at kHostHigh is accepted.
bool WriteImage(fk::HostAddr dst, const void* bytes, std::size_t size) {
    if (dst < kHostLow || dst + size > kHostHigh) return false;
    std::memcpy(g_image->data() + (dst - kHostLow), bytes, size);
    return true;
}

Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Builds the expected five-byte jump without using the encoder under test. The displacement counts
// from the next instruction, so for site 0x50AD4A it is target - 0x50AD4F.
Bytes Jump(fk::HostAddr site, fk::HostAddr target) {
    Bytes b{0xE9};
    const Bytes rel = Le32(static_cast<std::uint32_t>(target - (site + 5)));
    b.insert(b.end(), rel.begin(), rel.end());
    return b;
}

// Gives each test a fresh image with the whole fixed list already applied, so tests may overwrite
// image_ freely.
class WideviewPatchTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The image must be filled and published through g_image before the rows are applied,
        // because WriteImage dereferences that pointer.
        image_.assign(kHostHigh - kHostLow, kFill);
        g_image = &image_;
        const auto rows = wideview::FixedPatchRows();
        applied_ = fk::ApplyPatchRows(rows.data(), rows.size(), targets_.data(), targets_.size(), &WriteImage);
    }
    void TearDown() override { g_image = nullptr; }

    // Copies n bytes as they stand after patching. There is no bounds check, so site through site
    // + n must lie inside the image.
    Bytes At(fk::HostAddr site, std::size_t n) const {
        return Bytes(image_.begin() + (site - kHostLow), image_.begin() + (site - kHostLow + n));
    }
    fk::HostAddr T(wideview::Target t) const { return targets_[t]; }

    std::vector<fk::HostAddr> targets_ = FakeTargets();
    Bytes image_;
    int applied_ = 0;
};

TEST_F(WideviewPatchTable, EveryRowIsWrittenAndNoTwoOverlap) {
    const auto rows = wideview::FixedPatchRows();
    // Equality means that no row was refused by the writer or failed to encode.
    EXPECT_EQ(static_cast<int>(rows.size()), applied_);
    std::vector<std::pair<fk::HostAddr, fk::HostAddr>> spans;
    for (const PatchRow& row : rows) spans.emplace_back(row.site, row.site + fk::PatchSpan(row));
    // Once sorted by start, comparing neighbours is enough: if two spans overlap anywhere, some
    // adjacent pair does too.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Ends are exclusive, so two rows may touch, with one ending where the next begins.
        EXPECT_LE(spans[i - 1].second, spans[i].first) << std::hex << "0x" << spans[i - 1].first
                                                       << " overlaps 0x" << spans[i].first;
    }
    // Nothing outside the listed spans changed.
    std::size_t changed = 0, listed = 0;
    for (const auto& s : spans) listed += s.second - s.first;
    for (std::uint8_t b : image_) changed += b != kFill;
    // An inequality, because a row may write a byte equal to kFill, which is listed but does not
    // show as changed.
    EXPECT_LE(changed, listed);
    for (const auto& s : spans) {
        // Wiping the listed spans back to kFill leaves only stray writes visible to the search
        // below. This destroys the patched image, so it has to come last.
        for (fk::HostAddr a = s.first; a < s.second; ++a) image_[a - kHostLow] = kFill;
    }
    EXPECT_EQ(image_.end(), std::find_if(image_.begin(), image_.end(), [](std::uint8_t b) { return b != kFill; }));
}

TEST_F(WideviewPatchTable, RowCountsPerTarget) {
    std::map<std::pair<PatchKind, std::uint16_t>, int> counts;
    for (const PatchRow& row : wideview::FixedPatchRows()) {
        // Rows of plain bytes carry their data themselves and use no target, so their target field
        // would only add noise to the counts.
        if (row.kind != PatchKind::Bytes) ++counts[{row.kind, row.target}];
    }
    const struct {
        PatchKind kind;
        wideview::Target target;
        int count;
    } expected[] = {
        {PatchKind::Rel32, wideview::kSetFovScaled, 4},
        {PatchKind::Rel32, wideview::kUpdateAspectScale, 5},
        {PatchKind::Address, wideview::kScaleX, 7},
        {PatchKind::Address, wideview::kScaleY, 7},
        {PatchKind::Address, wideview::kPixelsPerUnitX, 5},
        {PatchKind::Address, wideview::kPixelsPerUnitY, 5},
        {PatchKind::Address, wideview::kUnitsPerPixel, 1},
        {PatchKind::Address, wideview::kConst3_1, 2},
        {PatchKind::Address, wideview::kConst24, 1},
        {PatchKind::Address, wideview::kConst0_05859375, 1},
        {PatchKind::Address, wideview::kConst143, 4},
        {PatchKind::Address, wideview::kModeFilterRatio, 1},
    };
    for (const auto& e : expected) {
        // Looking up a pair that no row uses inserts a count of 0, so a missing target fails here
        // as 0 instead of going unnoticed.
        EXPECT_EQ(e.count, (counts[{e.kind, static_cast<std::uint16_t>(e.target)}])) << "target " << e.target;
    }
    // Walks the enumerators from the first FOV stub to the last, so these must stay contiguous and
    // hold nothing but stubs that one jump each reaches.
    for (int stub = wideview::kFovStubEaxEcx228A; stub <= wideview::kFovStubActiveCamera; ++stub) {
        EXPECT_EQ(1, (counts[{PatchKind::Jump, static_cast<std::uint16_t>(stub)}])) << "stub " << stub;
    }
}

TEST_F(WideviewPatchTable, SitesHoldTheSpecifiedBytes) {
    namespace hw = host::widescreen;
    // Addresses and bytes are written out by hand so that a slip in the table cannot also slip
    // into the expectation. For a rel32 field the subtracted address is the field plus 4: 0x460306
    // gives 0x46030A.
    const struct {
        fk::HostAddr site;
        Bytes bytes;
    } expected[] = {
        {0x460306, Le32(static_cast<std::uint32_t>(T(wideview::kSetFovScaled) - 0x46030A))},
        {0x53EB1A, Le32(static_cast<std::uint32_t>(T(wideview::kUpdateAspectScale) - 0x53EB1E))},
        {0x50AD4A, Jump(0x50AD4A, T(wideview::kFovStubEaxEcx228A))},
        {0x56ED97, Jump(0x56ED97, T(wideview::kFovStubActiveCamera))},
        {0x51A240, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, 0xEB, 0x0C}},
        {0x56EDA7, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, 0xEB, 0x01}},
        {0x70CEAD, Jump(0x70CEAD, T(wideview::kSpriteStubA))},
        {0x71DA42, Jump(0x71DA42, T(wideview::kSpriteStubB))},
        {0x854828, Le32(static_cast<std::uint32_t>(T(wideview::kScaleX)))},
        {0x854888, Le32(static_cast<std::uint32_t>(T(wideview::kScaleY)))},
        {0x5AF8E9, Le32(static_cast<std::uint32_t>(T(wideview::kUnitsPerPixel)))},
        {0x578F63, {0xDB, 0x05, 0x44, 0x70, 0xC1, 0x00}},  // fild dword [0xC17044]
        {0x582DFC, {0x48, 0x70, 0xC1, 0x00}},
        {0x5A8660, {0xD9, 0x05, 0xB0, 0x52, 0x86, 0x00}},  // fld dword [0x8652B0]
        {0x7459A2, Le32(static_cast<std::uint32_t>(T(wideview::kModeFilterRatio)))},
        {0x7459AD, {0x41, 0x7A}},
        {0x745BD1, {0x7D}},
        {0x745BD9, {0x7C}},
        {0x57F8FC, {0x00, 0x00, 0x1B, 0x44}},
        {0x57FC42, {0x00, 0x00, 0x1B, 0x44}},
        {hw::kTextScaleSite, Jump(hw::kTextScaleSite, T(wideview::kTextScaleStub))},
        {hw::kStatsColumnSite, Jump(hw::kStatsColumnSite, T(wideview::kStatsColumnStub))},
        {0x5736B6, Jump(0x5736B6, T(wideview::kMenuStoreStubA))},
        {0x573BDF, Jump(0x573BDF, T(wideview::kMenuStoreStubB))},
        {0x7462BF, Jump(0x7462BF, T(wideview::kMenuByteRestoreStub))},
    };
    for (const auto& e : expected) {
        // Only as many bytes as the entry lists are compared, so a one-byte entry says nothing
        // about the byte after it.
        EXPECT_EQ(e.bytes, At(e.site, e.bytes.size())) << std::hex << "at 0x" << e.site;
    }
}

// Rows whose work is not built stay in the table and leave the host's bytes alone.
TEST_F(WideviewPatchTable, HeldBackRowsAreNotWritten) {
    std::vector<PatchRow> applied;
    // Listed by hand, independent of the hold flags in the table, so that a row released by
    // mistake shows up here as changed bytes.
    const std::pair<fk::HostAddr, std::size_t> heldSpans[] = {
        {0x7459B0, 2}, {0x52C9BB, 2}, {0x745B5B, 2}, {0x58B432, 2}, {0x57A471, 2}, {0x57F241, 3},
        {0x5791CE, 5}, {0x57B7AC, 5}, {0x58BDDC, 5}, {0x58DDD9, 5}, {0x58A68F, 5}, {0x57F2A3, 5},
        {0x57D468, 4}, {0x57D480, 4}, {0x57B3D0, 4}, {0x57C28C, 4},
    };
    for (const auto& [site, size] : heldSpans) EXPECT_EQ(Bytes(size, kFill), At(site, size)) << std::hex << site;
    for (const wideview::TableRow& row : wideview::PatchTable()) {
        if (row.hold == wideview::Hold::Applied) {
            applied.push_back(row.patch);
        } else {
            // Even if written, a held-back hook row names no stub and so encodes to nothing.
            std::uint8_t bytes[fk::kPatchMaxBytes];
            // Rows of plain bytes are left out because they need no target and would encode even
            // while held back.
            if (row.patch.kind != PatchKind::Bytes) {
                EXPECT_EQ(0u, fk::EncodePatchRow(row.patch, targets_.data(), targets_.size(), bytes));
            }
        }
    }
    const auto fixed = wideview::FixedPatchRows();
    // Asserted rather than expected, because the loop below indexes both lists with the same i.
    ASSERT_EQ(applied.size(), fixed.size());
    // The fixed list must be the applied rows in table order, not just the same set.
    for (std::size_t i = 0; i < applied.size(); ++i) EXPECT_EQ(applied[i].site, fixed[i].site);
}

// No edit that skips host code is written unless the hook that takes that code over is written
// too, by the table's own pairing; and no row relies on a row that is held back.
TEST(WideviewPatchPairing, SkipEditsGoOnlyWithTheirHooks) {
    using wideview::Family;
    using wideview::Hold;
    const auto table = wideview::PatchTable();
    // Finds a row by its exact site and returns null if no row starts there. Sites do not repeat,
    // as the overlap test below shows, so the first match is the only one.
    auto rowAt = [&](fk::HostAddr site) -> const wideview::TableRow* {
        for (const auto& row : table) {
            if (row.patch.site == site) return &row;
        }
        return nullptr;
    };
    int pairedEdits = 0;
    for (const wideview::TableRow& row : table) {
        // These four families make the host jump over or blank out its own instructions, so each
        // needs a hook that does the skipped work.
        const bool skips = row.family == Family::ShortJumps || row.family == Family::NopFills ||
                           row.family == Family::LongJumps || row.family == Family::TangentEdits;
        if (skips && row.hold == Hold::Applied) {
            // A reliesOn of 0 means that the row depends on nothing, which is not allowed for an
            // applied skip edit.
            ASSERT_NE(0u, row.reliesOn) << std::hex << "unpaired skip edit at 0x" << row.patch.site;
            ++pairedEdits;
        }
        // A held-back skip edit must give this reason and no other, since the missing hook is what
        // blocks it.
        if (skips && row.hold != Hold::Applied) EXPECT_EQ(Hold::SkippedCodeNotTakenOver, row.hold);
        // From here on only applied rows with a dependency remain, of any family, not just the
        // skip edits.
        if (row.hold != Hold::Applied || row.reliesOn == 0) continue;
        const wideview::TableRow* hook = rowAt(row.reliesOn);
        ASSERT_NE(nullptr, hook) << std::hex << "0x" << row.patch.site;
        // The hook has to be applied as well, and has to be a jump, since that is what takes
        // control away from the host's code.
        EXPECT_EQ(Hold::Applied, hook->hold) << std::hex << "0x" << row.patch.site;
        EXPECT_EQ(PatchKind::Jump, hook->patch.kind) << std::hex << "0x" << row.patch.site;
    }
    EXPECT_EQ(2, pairedEdits);  // the two tangent edits, after their FOV loads
}

// The whole table, held-back rows included, never overlaps, so switching a row on stays safe.
TEST(WideviewPatchPairing, NoTwoRowsOfTheTableOverlap) {
    std::vector<std::pair<fk::HostAddr, fk::HostAddr>> spans;
    // PatchSpan works from the kind alone, so a held-back hook that encodes to nothing still
    // claims its full length here.
    for (const auto& row : wideview::PatchTable()) spans.emplace_back(row.patch.site, row.patch.site + fk::PatchSpan(row.patch));
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << std::hex << spans[i].first;
}

TEST(WideviewTableSummary, CountsPerFamily) {
    using wideview::Family;
    using wideview::Hold;
    const auto counts = wideview::CountFamilies(wideview::PatchTable());
    // The last column is a bit set with one bit for each Hold value seen in the family, so a
    // family held for two reasons, such as the jump table entries, has two bits set. A family that
    // is fully applied has 0.
    const struct {
        Family family;
        int given, applied, held;
        unsigned reasons;
    } expected[] = {
        {Family::FovStubs, 9, 9, 0, 0},
        {Family::TangentEdits, 2, 2, 0, 0},
        {Family::ScaleXOperands, 7, 7, 0, 0},
        {Family::ScaleYOperands, 7, 7, 0, 0},
        {Family::LayoutHooks, 11, 9, 2, 1u << unsigned(Hold::RegistersUnknown)},
        {Family::JumpTableEntries, 14, 0, 14,
         1u << unsigned(Hold::StubWorkUnknown) | 1u << unsigned(Hold::RegistersUnknown)},
        {Family::ShortJumps, 4, 0, 4, 1u << unsigned(Hold::SkippedCodeNotTakenOver)},
        {Family::NopFills, 2, 0, 2, 1u << unsigned(Hold::SkippedCodeNotTakenOver)},
        {Family::LongJumps, 4, 0, 4, 1u << unsigned(Hold::SkippedCodeNotTakenOver)},
        {Family::OpcodeEdits, 2, 2, 0, 0},
    };
    for (const auto& e : expected) {
        const auto& c = counts[static_cast<std::size_t>(e.family)];
        EXPECT_EQ(e.given, c.given) << wideview::FamilyName(e.family);
        EXPECT_EQ(e.applied, c.applied) << wideview::FamilyName(e.family);
        EXPECT_EQ(e.held, c.held) << wideview::FamilyName(e.family);
        EXPECT_EQ(e.reasons, c.reasons) << wideview::FamilyName(e.family);
    }
    int given = 0, applied = 0;
    for (const auto& c : counts) {
        // Checked for every family counted, including those that the list above does not name.
        EXPECT_EQ(c.given, c.applied + c.held);
        given += c.given;
        applied += c.applied;
    }
    // The totals tie the summary to its two sources: each table row is counted in one family, and
    // the applied rows are exactly those of the fixed list.
    EXPECT_EQ(static_cast<int>(wideview::PatchTable().size()), given);
    EXPECT_EQ(static_cast<int>(wideview::FixedPatchRows().size()), applied);
}

TEST(WideviewDeviceRows, ExtendTheDispatchAndHookModeSelectAndRelease) {
    // Arbitrary bases for the two routines. The expected sites are offsets from them, so the rows
    // must be worked out from the arguments and not from fixed addresses.
    constexpr fk::HostAddr d = 0x748000, r = 0x746000;
    PatchRow rows[wideview::kMaxDeviceRows];
    ASSERT_EQ(4u, wideview::DevicePatchRows(d, r, rows));
    EXPECT_EQ(d + 0x0C, rows[0].site);
    // Asserted before the byte is read; the single byte raises the dispatch's upper bound to
    // request 27.
    ASSERT_EQ(1, rows[0].size);
    EXPECT_EQ(27, rows[0].bytes[0]);
    EXPECT_EQ(d + 0x19, rows[1].site);
    EXPECT_EQ(PatchKind::Address, rows[1].kind);
    EXPECT_EQ(wideview::kRequestTableCopy, rows[1].target);
    EXPECT_EQ(d + 0x4F2, rows[2].site);
    EXPECT_EQ(PatchKind::Jump, rows[2].kind);
    EXPECT_EQ(wideview::kModeSelectStub, rows[2].target);
    // The jump goes one byte into the release routine, not at its start.
    EXPECT_EQ(r + 1, rows[3].site);
    EXPECT_EQ(wideview::kReleaseStub, rows[3].target);
    // A release address of 0 means that the routine was not found: its row is dropped and the
    // other three remain.
    EXPECT_EQ(3u, wideview::DevicePatchRows(d, 0, rows));
}

}  // namespace
