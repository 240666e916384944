// The patch table counted per family: rows known, written and held back, and why rows are held.
#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "patch_table.h"

namespace wideview {

struct FamilyCount {
    int given = 0;    // rows known for the family (all in the table)
    int applied = 0;  // rows written at attach
    int held = 0;     // rows held back
    unsigned reasons = 0;  // bit (1 << Hold) for every hold reason among the held rows
};

constexpr std::size_t kFamilyCount = static_cast<std::size_t>(Family::kCount);

std::array<FamilyCount, kFamilyCount> CountFamilies(std::span<const TableRow> table);

// What the family is, in words.
const char* FamilyName(Family family);
// How many such changes the complete host list holds, as far as it is known.
const char* HostCount(Family family);
// Why a row is held back, in words; empty for an applied row.
const char* HoldReason(Hold hold);

}  // namespace wideview
