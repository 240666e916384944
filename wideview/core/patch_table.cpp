#include "patch_table.h"

#include <bit>

#include "common/host/screen.h"
#include "common/host/widescreen.h"

namespace wideview {

namespace {

namespace hw = host::widescreen;
using fk::PatchKind;
using fk::PatchRow;

constexpr std::uint8_t kShortJump = 0xEB;
constexpr std::uint8_t kLongJump = 0xE9;
constexpr std::uint8_t kNop = 0x90;
constexpr std::uint32_t kFloat620 = std::bit_cast<std::uint32_t>(620.0f);
// FPU loads whose operand follows: fild dword [m32], fld dword [m32].
constexpr std::uint8_t kFildOpcode[] = {0xDB, 0x05};
constexpr std::uint8_t kFldOpcode[] = {0xD9, 0x05};
// The display-mode filter's jumps after the comparison.
constexpr std::uint8_t kModeFilterJumpBytes[] = {0x41, 0x7A};

constexpr std::size_t kCapacity = 96;

struct Table {
    PatchRow rows[kCapacity];
    std::size_t count = 0;

    constexpr void Add(const PatchRow& row) { rows[count++] = row; }
    constexpr void Target(fk::HostAddr site, PatchKind kind, wideview::Target target) {
        Add(fk::TargetRow(site, kind, target));
    }
    template <std::size_t N>
    constexpr void Operands(const host::Addr (&sites)[N], wideview::Target target) {
        for (host::Addr site : sites) Target(site, PatchKind::Address, target);
    }
};

constexpr Table Build() {
    Table t;
    // FOV: the set-FOV calls, the widened loads, the direct tangents after two of them.
    t.Target(hw::kSetFovCallFieldWideview, PatchKind::Rel32, kSetFovScaled);
    for (host::Addr field : hw::kSetFovCallFields) t.Target(field, PatchKind::Rel32, kSetFovScaled);
    t.Target(hw::kFovLoadEaxEcx228A.site, PatchKind::Jump, kFovStubEaxEcx228A);
    t.Target(hw::kFovLoadEdiB4A.site, PatchKind::Jump, kFovStubEdiB4A);
    t.Target(hw::kFovLoadEdiB4B.site, PatchKind::Jump, kFovStubEdiB4B);
    t.Target(hw::kFovLoadEsiB4A.site, PatchKind::Jump, kFovStubEsiB4A);
    t.Target(hw::kFovLoadEsp9C.site, PatchKind::Jump, kFovStubEsp9C);
    t.Target(hw::kFovLoadEaxEcx228B.site, PatchKind::Jump, kFovStubEaxEcx228B);
    t.Target(hw::kFovLoadEsiB4B.site, PatchKind::Jump, kFovStubEsiB4B);
    t.Target(hw::kFovLoadEsiB4C.site, PatchKind::Jump, kFovStubEsiB4C);
    t.Target(hw::kFovLoadActiveCamera.site, PatchKind::Jump, kFovStubActiveCamera);
    for (const auto& edit : hw::kTangentEdits) {
        t.Add(fk::BytesRow(edit.site, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, kShortJump, edit.skip}));
    }

    // Aspect ratio.
    for (host::Addr field : hw::kAspectCallFields) t.Target(field, PatchKind::Rel32, kUpdateAspectScale);

    // Display-mode filter: compare with 8/11 and take the changed jumps.
    t.Target(hw::kModeFilterOperand, PatchKind::Address, kModeFilterRatio);
    t.Add(fk::BytesRow(hw::kModeFilterJumps, {kModeFilterJumpBytes[0], kModeFilterJumpBytes[1]}));

    // 2D: sprite projection, scale operands, layout hooks, code edits.
    t.Target(hw::kSpriteProjectionA.site, PatchKind::Jump, kSpriteStubA);
    t.Target(hw::kSpriteProjectionB.site, PatchKind::Jump, kSpriteStubB);

    // The scale operand families continue beyond the known rows (164 each in the host).
    t.Operands(hw::kHorizontalScaleCodeOperands, kScaleX);
    t.Operands(hw::kHorizontalScaleDataWords, kScaleX);
    t.Operands(hw::kVerticalScaleCodeOperands, kScaleY);
    t.Operands(hw::kVerticalScaleDataWords, kScaleY);
    t.Operands(hw::kPixelsPerUnitXOperands, kPixelsPerUnitX);
    t.Operands(hw::kPixelsPerUnitYOperands, kPixelsPerUnitY);
    t.Target(hw::kUnitsPerPixelOperand, PatchKind::Address, kUnitsPerPixel);
    t.Operands(hw::kRadarEdgeOperands, kConst3_1);
    t.Target(hw::kOperandFor24, PatchKind::Address, kConst24);
    t.Target(hw::kOperandFor0_05859375, PatchKind::Address, kConst0_05859375);
    t.Operands(hw::kOperandsFor143, kConst143);
    t.Add(fk::BytesRow(hw::kScreenWidthLoadOpcode, {kFildOpcode[0], kFildOpcode[1]}));
    t.Add(fk::Le32Row(hw::kScreenWidthLoadOperand, static_cast<std::uint32_t>(host::screen::kWidth)));
    t.Add(fk::Le32Row(hw::kScreenHeightOperand, static_cast<std::uint32_t>(host::screen::kHeight)));
    t.Add(fk::BytesRow(hw::kHostConstantLoadOpcode, {kFldOpcode[0], kFldOpcode[1]}));
    t.Add(fk::Le32Row(hw::kHostConstantLoadOperand, static_cast<std::uint32_t>(hw::kHostConstantLoaded)));

    // Layout hooks (about 80 sites and 14 jump-table entries in the host; these are the known
    // ones).
    t.Target(hw::kStatsColumnSite, PatchKind::Jump, kStatsColumnStub);
    t.Target(hw::kRightAnchorSite, PatchKind::Jump, kRightAnchorStub);
    t.Target(hw::kGapOffsetSite, PatchKind::Jump, kGapOffsetStub);
    t.Target(hw::kFarMarginSite, PatchKind::Jump, kFarMarginStub);
    t.Target(hw::kTextScaleSite, PatchKind::Jump, kTextScaleStub);
    t.Target(hw::kFarFactorSite, PatchKind::Jump, kFarFactorStub);

    // Code edits: the short-jump (60), NOP-fill (11) and long-jump (6) families continue beyond
    // these rows in the host.
    for (const auto& edit : hw::kShortJumpEdits) t.Add(fk::BytesRow(edit.site, {kShortJump, edit.value}));
    for (const auto& fill : hw::kNopFills) t.Add(fk::FillRow(fill.site, kNop, fill.length));
    for (const auto& edit : hw::kLongJumpEdits) {
        t.Add(fk::BytesRow(edit.site, {kLongJump, static_cast<std::uint8_t>(edit.displacement),
                                       static_cast<std::uint8_t>(edit.displacement >> 8),
                                       static_cast<std::uint8_t>(edit.displacement >> 16),
                                       static_cast<std::uint8_t>(edit.displacement >> 24)}));
    }
    for (const auto& edit : hw::kOpcodeEdits) t.Add(fk::BytesRow(edit.site, {edit.value}));
    for (host::Addr site : hw::kRightLimitFloats) t.Add(fk::Le32Row(site, kFloat620));
    return t;
}

constexpr Table kTable = Build();

}  // namespace

std::span<const fk::PatchRow> FixedPatchRows() { return {kTable.rows, kTable.count}; }

std::size_t DevicePatchRows(fk::HostAddr d, fk::HostAddr r, fk::PatchRow out[kMaxDeviceRows]) {
    namespace dev = hw::device;
    std::size_t n = 0;
    out[n++] = fk::BytesRow(d + dev::kBoundByte, {kLastRequest});
    out[n++] = fk::TargetRow(d + dev::kTableOperand, PatchKind::Address, kRequestTableCopy);
    out[n++] = fk::TargetRow(d + dev::kModeSelectStore, PatchKind::Jump, kModeSelectStub);
    if (r != 0) out[n++] = fk::TargetRow(r + hw::kReleaseReplacedOffset, PatchKind::Jump, kReleaseStub);
    return n;
}

}  // namespace wideview
