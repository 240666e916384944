/*
 * Builds four lists of patch rows at compile time and hands them out as spans. Each builder fills
 * a Rows object from the host's site lists, and a namespace-scope constant keeps the result alive
 * for the accessors. A row names its target by enum index, since the real addresses come from the
 * array passed when a list is applied.
 */
#include "patch_table.h"

#include <array>

#include "common/host/widescreen.h"

namespace aspectfix {

namespace {

namespace hw = host::widescreen;
using fk::PatchKind;
using fk::PatchRow;

constexpr std::uint8_t kNop = 0x90;

template <std::size_t N>
struct Rows {
    std::array<PatchRow, N> rows{};
    std::size_t count = 0;

    // The builders run in constant evaluation, so a row beyond N stops the build instead of
    // writing past the array.
    constexpr void Add(const PatchRow& row) { rows[count++] = row; }
    constexpr void Target(fk::HostAddr site, PatchKind kind, aspectfix::Target target) {
        Add(fk::TargetRow(site, kind, target));
    }
    template <std::size_t M>
    constexpr void Operands(const host::Addr (&sites)[M], aspectfix::Target target) {
        for (host::Addr site : sites) Target(site, PatchKind::Address, target);
    }
    // Covers only the rows added so far; the span must not outlive this object.
    constexpr std::span<const PatchRow> View() const { return {rows.data(), count}; }
};

constexpr auto BuildAttach() {
    Rows<11> t;
    for (const auto& fill : hw::kAspectFixNopFills) t.Add(fk::FillRow(fill.site, kNop, fill.length));
    t.Target(hw::kSetFovCallFieldAspectFix, PatchKind::Rel32, kSetFovRoutine);
    for (host::Addr field : hw::kSetFovCallFields) t.Target(field, PatchKind::Rel32, kSetFovRoutine);
    for (host::Addr field : hw::kAspectCallFields) t.Target(field, PatchKind::Rel32, kAspectRoutine);
    return t;
}

constexpr auto BuildStandaloneHud() {
    Rows<8> t;
    t.Operands(hw::kHudOperandsWithoutIvHud, kHudScaleXValue);
    return t;
}

constexpr auto BuildOneTime() {
    Rows<9> t;
    // The horizontal (161) and vertical (168) operand families continue beyond these rows.
    t.Operands(hw::kHorizontalScaleDataWords, kHudScaleXValue);
    t.Operands(hw::kVerticalScaleDataWords, kHudScaleYValue);
    t.Add(fk::BytesRow(hw::kSpriteSizeFlag, {1}));
    t.Target(hw::kHalfFovOperand, PatchKind::Address, kHalfFovFactorValue);
    t.Operands(hw::kRadarEdgeOperands, kRadarEdgeValue);
    // A jump rather than a call, because the stub pushes its own resume address and a return
    // address would be left on the stack.
    t.Target(hw::kFovRatioSite, PatchKind::Jump, kFovRatioStub);
    return t;
}

constexpr auto BuildEveryFovSet() {
    Rows<2> t;
    // The one-time group holds these rows too, but it is applied once; this group writes them
    // again.
    t.Operands(hw::kRadarEdgeOperands, kRadarEdgeValue);
    return t;
}

constexpr auto kAttach = BuildAttach();
constexpr auto kStandaloneHud = BuildStandaloneHud();
constexpr auto kOneTime = BuildOneTime();
constexpr auto kEveryFovSet = BuildEveryFovSet();

}  // namespace

std::span<const fk::PatchRow> AttachRows() { return kAttach.View(); }
std::span<const fk::PatchRow> StandaloneHudRows() { return kStandaloneHud.View(); }
std::span<const fk::PatchRow> OneTimeRows() { return kOneTime.View(); }
std::span<const fk::PatchRow> EveryFovSetRows() { return kEveryFovSet.View(); }

}  // namespace aspectfix
