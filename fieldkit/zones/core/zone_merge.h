// Merging zones of the same type and colour that contain or touch each other.
#pragma once

#include "zone_rect.h"

namespace mod_zones {

constexpr float kMergeTolerance = 1.5f;  // world units
constexpr int kMaxMergePasses = 128;

// Repeatedly merges the first matching pair (in index order) and rescans, at most 128 times.
// Returns true when anything was merged.
bool CoalesceZones(ZoneRect* zones, int& count);

}  // namespace mod_zones
