// Prints the change tables of wideview and aspectfix as Markdown: per family, how many changes
// the complete host list holds, how many rows are known, applied and held back, and why rows are
// held back. The plug-ins themselves print nothing.
#include <cstdio>
#include <string>

#include "aspectfix/core/patch_table.h"
#include "core/patch_table.h"
#include "core/table_summary.h"

namespace {

// Markdown sees a table only when the dash row comes straight after the titles, and both need the
// six columns that Row fills.
void Header() {
    std::puts("| Changes | In the full host list | Known | Applied | Held back | Why held back |");
    std::puts("|---|---|---|---|---|---|");
}

// The host count is text because a total may be approximate, as in "about 630". An empty why
// leaves its cell blank.
void Row(const char* name, const std::string& host, int known, int applied, int held, const std::string& why) {
    std::printf("| %s | %s | %d | %d | %d | %s |\n", name, host.c_str(), known, applied, held, why.c_str());
}

// Bit h of the mask stands for the Hold whose value is h, so 5 (binary 101) gives the texts for
// holds 0 and 2 joined by "; ". Zero gives an empty string, and bits from 8 up are not looked at.
std::string Reasons(unsigned bits) {
    std::string text;
    for (unsigned h = 0; h < 8; ++h) {
        if ((bits & (1u << h)) == 0) continue;
        if (!text.empty()) text += "; ";
        text += wideview::HoldReason(static_cast<wideview::Hold>(h));
    }
    return text;
}

void PrintWideview() {
    std::puts("#### wideview.asi\n");
    Header();
    const auto counts = wideview::CountFamilies(wideview::PatchTable());
    int known = 0, applied = 0, held = 0;
    // The index doubles as the Family value, so the counts must come back in enum order.
    for (std::size_t f = 0; f < counts.size(); ++f) {
        const auto family = static_cast<wideview::Family>(f);
        const wideview::FamilyCount& c = counts[f];
        Row(wideview::FamilyName(family), wideview::HostCount(family), c.given, c.applied, c.held, Reasons(c.reasons));
        known += c.given;
        applied += c.applied;
        held += c.held;
    }
    // The device rows come from a constant, not from the loop, so they are added by hand to the
    // known and applied totals below.
    const int device = static_cast<int>(wideview::kMaxDeviceRows);
    Row("device-system extension", std::to_string(device), device, device, 0, "");
    Row("all", "about 630", known + device, applied + device, held, "");
}

struct Tally {
    int nops = 0, setFov = 0, aspect = 0, withoutIvHud = 0, horizontal = 0, vertical = 0, oneTime = 0;
};

// Each row lands in exactly one counter, by first match. The last branch of each loop takes
// whatever is left, so a new kind of row would be counted under aspect or oneTime until it gets
// its own test.
Tally CountAspectfix() {
    using aspectfix::Target;
    Tally t;
    for (const fk::PatchRow& row : aspectfix::AttachRows()) {
        if (row.kind == fk::PatchKind::Bytes) ++t.nops;
        else if (row.target == Target::kSetFovRoutine) ++t.setFov;
        else ++t.aspect;
    }
    t.withoutIvHud = static_cast<int>(aspectfix::StandaloneHudRows().size());
    for (const fk::PatchRow& row : aspectfix::OneTimeRows()) {
        if (row.kind == fk::PatchKind::Address && row.target == Target::kHudScaleXValue) ++t.horizontal;
        else if (row.kind == fk::PatchKind::Address && row.target == Target::kHudScaleYValue) ++t.vertical;
        else ++t.oneTime;
    }
    return t;
}

void PrintAspectfix() {
    std::puts("#### aspectfix.asi\n");
    Header();
    const Tally t = CountAspectfix();
    Row("NOP spans at attach", "2", t.nops, t.nops, 0, "");
    Row("set-FOV calls", "4", t.setFov, t.setFov, 0, "");
    Row("aspect-ratio calls", "5", t.aspect, t.aspect, 0, "");
    Row("HUD horizontal operands left alone with gta_iv_hud.asi", "8", t.withoutIvHud, t.withoutIvHud, 0, "");
    Row("further HUD horizontal operands", std::to_string(aspectfix::kHostHorizontalOperands), t.horizontal,
        t.horizontal, 0, "");
    Row("further HUD vertical operands", std::to_string(aspectfix::kHostVerticalOperands), t.vertical, t.vertical,
        0, "");
    Row("sprite flag, half-FOV, radar-edge and FOV-ratio changes", "5", t.oneTime, t.oneTime, 0, "");
    // The fixed terms 2 + 4 + 5 + 8 + 5 = 24 repeat the host counts written as text in the rows
    // above, so a change to one needs the same change in the other.
    const int known = t.nops + t.setFov + t.aspect + t.withoutIvHud + t.horizontal + t.vertical + t.oneTime;
    Row("all", std::to_string(2 + 4 + 5 + 8 + aspectfix::kHostHorizontalOperands +
                              aspectfix::kHostVerticalOperands + 5),
        known, known, 0, "");
}

}  // namespace

int main() {
    PrintWideview();
    std::puts("");
    PrintAspectfix();
    return 0;
}
