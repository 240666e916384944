// aspectfix's patch groups: what each writes and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/patch_table.h"

namespace {

using fk::PatchKind;
using fk::PatchRow;

// Made-up target addresses, 0x10 apart, so that rows can be encoded without real routines. The
// index is the target number: target 0 is 0x20001000 and target 1 is 0x20001010.
std::vector<fk::HostAddr> Targets() {
    std::vector<fk::HostAddr> t(aspectfix::kTargetCount);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 0x20001000 + 0x10 * i;
    return t;
}

// Collects the sites in row order, so comparing the result with a list checks the order and the
// absence of extra rows as well as the addresses.
std::vector<std::uint32_t> Sites(std::span<const PatchRow> rows, PatchKind kind, std::uint16_t target) {
    std::vector<std::uint32_t> out;
    for (const PatchRow& r : rows) {
        if (r.kind == kind && r.target == target) out.push_back(static_cast<std::uint32_t>(r.site));
    }
    return out;
}

using V = std::vector<std::uint32_t>;

TEST(AspectFixPatchTable, AttachNopsThenRedirectsTheCalls) {
    const auto rows = aspectfix::AttachRows();
    // Two NOP fills, four set-FOV calls and five aspect calls; the exact count rules out any row
    // the checks below do not name.
    ASSERT_EQ(11u, rows.size());
    EXPECT_EQ(0x745BC9u, rows[0].site);
    EXPECT_EQ(2, rows[0].size);
    EXPECT_EQ(0x745B81u, rows[1].site);
    EXPECT_EQ(6, rows[1].size);
    for (const PatchRow* r : {&rows[0], &rows[1]}) {
        for (int i = 0; i < r->size; ++i) EXPECT_EQ(0x90, r->bytes[i]);
    }
    // A Rel32 site is the displacement field, one byte past the call's opcode: 0x52C977 belongs to
    // the call at 0x52C976.
    EXPECT_EQ((V{0x156D57F, 0x52C977, 0x53BD7B, 0x5BA225}), Sites(rows, PatchKind::Rel32, aspectfix::kSetFovRoutine));
    EXPECT_EQ((V{0x53D695, 0x53D7B2, 0x53D967, 0x53E771, 0x53EB1A}),
              Sites(rows, PatchKind::Rel32, aspectfix::kAspectRoutine));
}

TEST(AspectFixPatchTable, StandaloneHudGroupIsTheEightHorizontalOperands) {
    // Kept apart from the one-time group because these eight must stay untouched when the other
    // HUD plug-in's file is present.
    EXPECT_EQ((V{0x5834BC, 0x58A443, 0x58A5DA, 0x58A6E0, 0x58A793, 0x58A830, 0x58A8E1, 0x58A984}),
              Sites(aspectfix::StandaloneHudRows(), PatchKind::Address, aspectfix::kHudScaleXValue));
}

TEST(AspectFixPatchTable, OneTimeGroup) {
    const auto rows = aspectfix::OneTimeRows();
    EXPECT_EQ((V{0x854828, 0x854868}), Sites(rows, PatchKind::Address, aspectfix::kHudScaleXValue));
    EXPECT_EQ((V{0x854848, 0x854888}), Sites(rows, PatchKind::Address, aspectfix::kHudScaleYValue));
    EXPECT_EQ((V{0x514986}), Sites(rows, PatchKind::Address, aspectfix::kHalfFovFactorValue));
    EXPECT_EQ((V{0x714843, 0x714860}), Sites(rows, PatchKind::Address, aspectfix::kRadarEdgeValue));
    EXPECT_EQ((V{0x52C9F1}), Sites(rows, PatchKind::Jump, aspectfix::kFovRatioStub));
    // Looked up by site because a row of plain bytes has no target for Sites to select by.
    const auto flag = std::find_if(rows.begin(), rows.end(), [](const PatchRow& r) { return r.site == 0x70CEEF; });
    // Must stop the test here, since the lines below dereference the iterator.
    ASSERT_NE(rows.end(), flag);
    EXPECT_EQ(PatchKind::Bytes, flag->kind);
    ASSERT_EQ(1, flag->size);
    EXPECT_EQ(1, flag->bytes[0]);
}

TEST(AspectFixPatchTable, EveryFovSetRepointsTheRadarOperands) {
    EXPECT_EQ((V{0x714843, 0x714860}),
              Sites(aspectfix::EveryFovSetRows(), PatchKind::Address, aspectfix::kRadarEdgeValue));
    // Nothing else may join this group unnoticed, as it is written again on each FOV set.
    EXPECT_EQ(2u, aspectfix::EveryFovSetRows().size());
}

TEST(AspectFixPatchTable, GroupsEncodeAndDoNotOverlapWithinAnApplication) {
    const auto targets = Targets();
    std::vector<std::pair<fk::HostAddr, fk::HostAddr>> spans;
    // The every-set group is left out on purpose: its two radar sites repeat those of the one-time
    // group and would count as overlaps.
    for (auto group : {aspectfix::AttachRows(), aspectfix::StandaloneHudRows(), aspectfix::OneTimeRows()}) {
        for (const PatchRow& r : group) {
            std::uint8_t bytes[fk::kPatchMaxBytes];
            // The encoder must report exactly the span that the overlap check relies on.
            EXPECT_EQ(fk::PatchSpan(r), fk::EncodePatchRow(r, targets.data(), targets.size(), bytes));
            spans.emplace_back(r.site, r.site + fk::PatchSpan(r));
        }
    }
    std::sort(spans.begin(), spans.end());
    // With spans sorted by start, comparing neighbours is enough. Ends are exclusive, so touching
    // spans pass: six bytes at 0x745B81 end at 0x745B87.
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);
}

}  // namespace
