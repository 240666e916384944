/*
 * Tallies the patch table per family and supplies the wording for families and hold reasons.
 * CountFamilies makes one pass over the rows and returns the totals by value, each entry sitting
 * at the index of its Family value, so entry i belongs with FamilyName(static_cast<Family>(i)).
 * The text functions are separate switches over string literals, so nothing is shared or freed and
 * the calls can come in any order.
 */
#include "table_summary.h"

namespace wideview {

std::array<FamilyCount, kFamilyCount> CountFamilies(std::span<const TableRow> table) {
    std::array<FamilyCount, kFamilyCount> counts{};
    for (const TableRow& row : table) {
        // The family value is the index and is not range-checked here, so a row must never carry
        // Family::kCount.
        FamilyCount& c = counts[static_cast<std::size_t>(row.family)];
        ++c.given;
        if (row.hold == Hold::Applied) {
            ++c.applied;
        } else {
            ++c.held;
            // One bit per reason, however many rows share it. Rows held for StubWorkUnknown (1)
            // and SkippedCodeNotTakenOver (3) give 2 | 8 = 10. Bit 0 stays clear because applied
            // rows take the other branch.
            c.reasons |= 1u << static_cast<unsigned>(row.hold);
        }
    }
    return counts;
}

// There is no default label, so a compiler that checks enum switches can point out a new family
// without a name. kCount falls through to the empty string.
const char* FamilyName(Family family) {
    switch (family) {
        case Family::FovCalls: return "set-FOV calls";
        case Family::AspectCalls: return "aspect-ratio calls";
        case Family::FovStubs: return "FOV load stubs";
        case Family::TangentEdits: return "tangent edits after two FOV loads";
        case Family::ModeFilter: return "display-mode filter";
        case Family::SpriteHooks: return "sprite projection hooks";
        case Family::ScaleXOperands: return "HUD horizontal scale operands";
        case Family::ScaleYOperands: return "HUD vertical scale operands";
        case Family::PixelsPerUnitOperands: return "pixels-per-unit operands";
        case Family::UnitsPerPixelOperand: return "units-per-pixel operand";
        case Family::ConstantOperands: return "operands pointed at plug-in constants";
        case Family::HostValueLoads: return "screen size and host constant loads";
        case Family::LayoutHooks: return "layout hooks";
        case Family::JumpTableEntries: return "jump-table entries";
        case Family::ShortJumps: return "short jumps over host code";
        case Family::NopFills: return "NOP fills";
        case Family::LongJumps: return "long jumps over host code";
        case Family::OpcodeEdits: return "conditional jumps made jge / jl";
        case Family::FloatImmediates: return "floats set to 620.0";
        case Family::kCount: break;
    }
    return "";
}

// Text rather than a number, because some entries are approximate or unknown. The figures are
// literals and do not follow changes to the table.
const char* HostCount(Family family) {
    switch (family) {
        case Family::FovCalls: return "4";
        case Family::AspectCalls: return "5";
        case Family::FovStubs: return "9";
        case Family::TangentEdits: return "2";
        case Family::ModeFilter: return "2";
        case Family::SpriteHooks: return "2";
        case Family::ScaleXOperands: return "164";
        case Family::ScaleYOperands: return "164";
        case Family::PixelsPerUnitOperands: return "10";
        case Family::UnitsPerPixelOperand: return "1";
        case Family::ConstantOperands: return "8";
        case Family::HostValueLoads: return "5";
        case Family::LayoutHooks: return "about 80";
        case Family::JumpTableEntries: return "14";
        case Family::ShortJumps: return "60";
        case Family::NopFills: return "11";
        case Family::LongJumps: return "6";
        case Family::OpcodeEdits:
        case Family::FloatImmediates: return "not known";
        case Family::kCount: break;
    }
    return "";
}

// Takes a single reason, not the FamilyCount::reasons mask: test each bit of the mask and pass its
// bit number.
const char* HoldReason(Hold hold) {
    switch (hold) {
        case Hold::Applied: return "";
        case Hold::StubWorkUnknown: return "what the stub computes is not known";
        case Hold::RegistersUnknown: return "which registers hold the stub's inputs, or where its results go, is not known";
        case Hold::SkippedCodeNotTakenOver: return "skips host code that no applied hook takes over";
    }
    return "";
}

}  // namespace wideview
