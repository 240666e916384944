/*
 * Lists every fixed edit to the host in one table built at compile time, each row with its family,
 * its hold state and the site it relies on. A second compile-time pass copies the rows marked as
 * applied into a plain array, in table order, and that array is what gets written to the host.
 * Held rows remain visible through PatchTable only. The device rows are made at run time instead,
 * as offsets from addresses the caller has found.
 */
#include "patch_table.h"

#include <bit>
#include <iterator>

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
// The bit pattern of the float, 0x441B0000, which lands in memory as 00 00 1B 44.
constexpr std::uint32_t kFloat620 = std::bit_cast<std::uint32_t>(620.0f);
// FPU loads whose operand follows: fild dword [m32], fld dword [m32].
constexpr std::uint8_t kFildOpcode[] = {0xDB, 0x05};
constexpr std::uint8_t kFldOpcode[] = {0xD9, 0x05};
// The display-mode filter's jumps after the comparison.
constexpr std::uint8_t kModeFilterJumpBytes[] = {0x41, 0x7A};

// Add does not check this limit. It need not: the table is a constexpr value, so a write past the
// array is a compile error rather than a run-time overflow.
constexpr std::size_t kCapacity = 128;

struct Table {
    TableRow rows[kCapacity];
    std::size_t count = 0;
    // Stamped on each row by Add and kept until changed, so Build has to set it before the first
    // row of a group; a forgotten assignment files the rows under the previous family.
    Family family = Family::FovCalls;

    // reliesOn is the site of another row that must be in place for this one to make sense, or 0
    // for none. It is recorded here but does not influence which rows are selected.
    constexpr void Add(const PatchRow& row, Hold hold = Hold::Applied, fk::HostAddr reliesOn = 0) {
        rows[count++] = {row, family, hold, reliesOn};
    }
    // The row carries a target index, not an address, since stub addresses are not usable as
    // integers at compile time. The index is looked up in the array given to the applier.
    constexpr void Target(fk::HostAddr site, PatchKind kind, wideview::Target target) {
        Add(fk::TargetRow(site, kind, target));
    }
    template <std::size_t N>
    constexpr void Operands(const host::Addr (&sites)[N], wideview::Target target) {
        for (host::Addr site : sites) Target(site, PatchKind::Address, target);
    }
    // There is no stub to point at, so the row carries kNoStub. For that reason hold must be
    // something other than Hold::Applied, or the row would be selected with no usable target.
    constexpr void Held(fk::HostAddr site, PatchKind kind, Hold hold) {
        Add(fk::TargetRow(site, kind, kNoStub), hold);
    }
    // An edit skipping host code whose replacing hook is not among the known rows.
    constexpr void Unpaired(const PatchRow& row) { Add(row, Hold::SkippedCodeNotTakenOver); }
};

// Gives five bytes, the opcode and the displacement with its lowest byte first: 0x1234 becomes E9
// 34 12 00 00. The processor counts the displacement from the end of these five bytes, so it is
// valid for this site alone.
constexpr PatchRow LongJumpRow(const hw::LongJumpEdit& edit) {
    return fk::BytesRow(edit.site, {kLongJump, static_cast<std::uint8_t>(edit.displacement),
                                    static_cast<std::uint8_t>(edit.displacement >> 8),
                                    static_cast<std::uint8_t>(edit.displacement >> 16),
                                    static_cast<std::uint8_t>(edit.displacement >> 24)});
}

constexpr Table Build() {
    Table t;
    // FOV: the set-FOV calls, the widened loads, the direct tangents after two of them.
    t.family = Family::FovCalls;
    t.Target(hw::kSetFovCallFieldWideview, PatchKind::Rel32, kSetFovScaled);
    for (host::Addr field : hw::kSetFovCallFields) t.Target(field, PatchKind::Rel32, kSetFovScaled);
    t.family = Family::FovStubs;
    t.Target(hw::kFovLoadEaxEcx228A.site, PatchKind::Jump, kFovStubEaxEcx228A);
    t.Target(hw::kFovLoadEdiB4A.site, PatchKind::Jump, kFovStubEdiB4A);
    t.Target(hw::kFovLoadEdiB4B.site, PatchKind::Jump, kFovStubEdiB4B);
    t.Target(hw::kFovLoadEsiB4A.site, PatchKind::Jump, kFovStubEsiB4A);
    t.Target(hw::kFovLoadEsp9C.site, PatchKind::Jump, kFovStubEsp9C);
    t.Target(hw::kFovLoadEaxEcx228B.site, PatchKind::Jump, kFovStubEaxEcx228B);
    t.Target(hw::kFovLoadEsiB4B.site, PatchKind::Jump, kFovStubEsiB4B);
    t.Target(hw::kFovLoadEsiB4C.site, PatchKind::Jump, kFovStubEsiB4C);
    t.Target(hw::kFovLoadActiveCamera.site, PatchKind::Jump, kFovStubActiveCamera);
    // Each tangent edit takes over the code after one of the widened loads.
    t.family = Family::TangentEdits;
    // Runs parallel to kTangentEdits: entry i is the load whose stub prepares the value for edit
    // i. Reordering either list breaks the pairing without an error, while an additional edit
    // without a load here fails to compile.
    const fk::HostAddr tangentLoads[] = {hw::kFovLoadEsiB4B.site, hw::kFovLoadActiveCamera.site};
    for (std::size_t i = 0; i < std::size(hw::kTangentEdits); ++i) {
        const auto& edit = hw::kTangentEdits[i];
        // The last two bytes are a short jump that passes over edit.skip bytes of host code after
        // this row.
        t.Add(fk::BytesRow(edit.site, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, kShortJump, edit.skip}),
              Hold::Applied, tangentLoads[i]);
    }

    // Aspect ratio.
    t.family = Family::AspectCalls;
    for (host::Addr field : hw::kAspectCallFields) t.Target(field, PatchKind::Rel32, kUpdateAspectScale);

    // Display-mode filter: compare with 8/11 and take the changed jumps.
    t.family = Family::ModeFilter;
    // The operand and the jumps form one change: the new jumps are meant for a comparison with the
    // new ratio, so neither row should be held alone.
    t.Target(hw::kModeFilterOperand, PatchKind::Address, kModeFilterRatio);
    t.Add(fk::BytesRow(hw::kModeFilterJumps, {kModeFilterJumpBytes[0], kModeFilterJumpBytes[1]}));

    // 2D: sprite projection, scale operands, layout hooks, code edits.
    t.family = Family::SpriteHooks;
    t.Target(hw::kSpriteProjectionA.site, PatchKind::Jump, kSpriteStubA);
    t.Target(hw::kSpriteProjectionB.site, PatchKind::Jump, kSpriteStubB);

    t.family = Family::ScaleXOperands;
    t.Operands(hw::kHorizontalScaleCodeOperands, kScaleX);
    t.Operands(hw::kHorizontalScaleDataWords, kScaleX);
    t.family = Family::ScaleYOperands;
    t.Operands(hw::kVerticalScaleCodeOperands, kScaleY);
    t.Operands(hw::kVerticalScaleDataWords, kScaleY);
    t.family = Family::PixelsPerUnitOperands;
    t.Operands(hw::kPixelsPerUnitXOperands, kPixelsPerUnitX);
    t.Operands(hw::kPixelsPerUnitYOperands, kPixelsPerUnitY);
    t.family = Family::UnitsPerPixelOperand;
    t.Target(hw::kUnitsPerPixelOperand, PatchKind::Address, kUnitsPerPixel);
    t.family = Family::ConstantOperands;
    t.Operands(hw::kRadarEdgeOperands, kConst3_1);
    t.Target(hw::kOperandFor24, PatchKind::Address, kConst24);
    t.Target(hw::kOperandFor0_05859375, PatchKind::Address, kConst0_05859375);
    t.Operands(hw::kOperandsFor143, kConst143);
    t.family = Family::HostValueLoads;
    // The opcode and its operand must change together. The screen width is stored as an integer
    // and needs fild; fld would read the same four bytes as a float. The operand is the address of
    // the width, not its value.
    t.Add(fk::BytesRow(hw::kScreenWidthLoadOpcode, {kFildOpcode[0], kFildOpcode[1]}));
    t.Add(fk::Le32Row(hw::kScreenWidthLoadOperand, static_cast<std::uint32_t>(host::screen::kWidth)));
    t.Add(fk::Le32Row(hw::kScreenHeightOperand, static_cast<std::uint32_t>(host::screen::kHeight)));
    t.Add(fk::BytesRow(hw::kHostConstantLoadOpcode, {kFldOpcode[0], kFldOpcode[1]}));
    t.Add(fk::Le32Row(hw::kHostConstantLoadOperand, static_cast<std::uint32_t>(hw::kHostConstantLoaded)));

    t.family = Family::LayoutHooks;
    t.Target(hw::kStatsColumnSite, PatchKind::Jump, kStatsColumnStub);
    t.Target(hw::kRightAnchorSite, PatchKind::Jump, kRightAnchorStub);
    t.Target(hw::kGapOffsetSite, PatchKind::Jump, kGapOffsetStub);
    t.Target(hw::kFarMarginSite, PatchKind::Jump, kFarMarginStub);
    t.Target(hw::kTextScaleSite, PatchKind::Jump, kTextScaleStub);
    t.Target(hw::kFarFactorSite, PatchKind::Jump, kFarFactorStub);
    t.Target(hw::kMenuStoreSites[0].site, PatchKind::Jump, kMenuStoreStubA);
    t.Target(hw::kMenuStoreSites[1].site, PatchKind::Jump, kMenuStoreStubB);
    // Writes the byte the two menu stores remember.
    t.Add(fk::TargetRow(hw::kMenuByteRestoreSite, PatchKind::Jump, kMenuByteRestoreStub), Hold::Applied,
          hw::kMenuStoreSites[0].site);
    // Held rows keep the site and the reason on record, while SelectApplied leaves them out and
    // the host code there stays as it is.
    t.Held(hw::kVerticalGaugeSite, PatchKind::Jump, Hold::RegistersUnknown);
    t.Held(hw::kMenuSelectionSite, PatchKind::Jump, Hold::RegistersUnknown);

    t.family = Family::JumpTableEntries;
    for (host::Addr entry : hw::kBarFillCaseEntries) t.Held(entry, PatchKind::Address, Hold::StubWorkUnknown);
    for (host::Addr entry : hw::kHudSwitchCaseEntries) t.Held(entry, PatchKind::Address, Hold::StubWorkUnknown);
    for (host::Addr entry : hw::kOptionWrapEntries) t.Held(entry, PatchKind::Address, Hold::RegistersUnknown);

    // Code edits that skip host code: the hooks taking that code over are not among the known
    // rows, so the edits wait for them.
    t.family = Family::ShortJumps;
    // Applying one of these without its hook would drop the skipped host work with nothing in its
    // place.
    for (const auto& edit : hw::kShortJumpEdits) t.Unpaired(fk::BytesRow(edit.site, {kShortJump, edit.value}));
    t.family = Family::NopFills;
    for (const auto& fill : hw::kNopFills) t.Unpaired(fk::FillRow(fill.site, kNop, fill.length));
    t.family = Family::LongJumps;
    for (const auto& edit : hw::kLongJumpEdits) t.Unpaired(LongJumpRow(edit));
    // Edits that change a condition or a value and skip nothing.
    t.family = Family::OpcodeEdits;
    // These replace a single byte each, so the length of the host instruction must stay the same.
    for (const auto& edit : hw::kOpcodeEdits) t.Add(fk::BytesRow(edit.site, {edit.value}));
    t.family = Family::FloatImmediates;
    for (host::Addr site : hw::kRightLimitFloats) t.Add(fk::Le32Row(site, kFloat620));
    return t;
}

constexpr Table kTable = Build();

// Sizes the array in AppliedRows, so its condition must match the one in SelectApplied. A stricter
// test here makes the copy overrun, which the compiler rejects; a looser one leaves blank rows at
// the end that would still be handed to the applier.
constexpr std::size_t CountApplied() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < kTable.count; ++i) n += kTable.rows[i].hold == Hold::Applied;
    return n;
}

struct AppliedRows {
    PatchRow rows[CountApplied()];
};

constexpr AppliedRows SelectApplied() {
    AppliedRows applied{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kTable.count; ++i) {
        if (kTable.rows[i].hold == Hold::Applied) applied.rows[n++] = kTable.rows[i].patch;
    }
    return applied;
}

constexpr AppliedRows kApplied = SelectApplied();

}  // namespace

// Both spans point at constants with static storage, so they stay valid for the life of the module
// and need no copy.
std::span<const TableRow> PatchTable() { return {kTable.rows, kTable.count}; }

std::span<const fk::PatchRow> FixedPatchRows() { return kApplied.rows; }

// d is the start of the request function and r that of the release routine; the sites are fixed
// offsets from them. The result is 4 rows, or 3 when r is 0, and entries of out past that count
// are left unset.
std::size_t DevicePatchRows(fk::HostAddr d, fk::HostAddr r, fk::PatchRow out[kMaxDeviceRows]) {
    namespace dev = hw::device;
    std::size_t n = 0;
    // The bound and the table belong together: the highest request number let through must have an
    // entry in the table the routine indexes.
    out[n++] = fk::BytesRow(d + dev::kBoundByte, {kLastRequest});
    out[n++] = fk::TargetRow(d + dev::kTableOperand, PatchKind::Address, kRequestTableCopy);
    out[n++] = fk::TargetRow(d + dev::kModeSelectStore, PatchKind::Jump, kModeSelectStub);
    if (r != 0) out[n++] = fk::TargetRow(r + hw::kReleaseReplacedOffset, PatchKind::Jump, kReleaseStub);
    return n;
}

}  // namespace wideview
