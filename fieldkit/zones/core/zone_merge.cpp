/*
 * Shortens a zone list in place by merging rectangles of equal type and colour that contain each
 * other or line up edge to edge. Each pass merges one pair and the search restarts from the front,
 * because a grown rectangle may now fit one it did not fit before. It ends when no pair matches or
 * the pass limit is reached.
 */
#include "zone_merge.h"

#include <cmath>

namespace mod_zones {

namespace {

constexpr float e = kMergeTolerance;

bool Inside(const ZoneRect& inner, const ZoneRect& outer) {
    return inner.minX + e >= outer.minX && inner.maxX - e <= outer.maxX && inner.minY + e >= outer.minY &&
           inner.maxY - e <= outer.maxY;
}

bool Encloses(const ZoneRect& b, const ZoneRect& a) {
    return b.minX <= a.minX + e && b.maxX >= a.maxX - e && b.minY <= a.minY + e && b.maxY >= a.maxY - e;
}

// With equal x edges and touching or overlapping y spans, the union adds no area beyond the
// tolerance: y 0..10 and 10..20 become 0..20.
bool SameColumnTouching(const ZoneRect& a, const ZoneRect& b) {
    return std::fabs(a.minX - b.minX) <= e && std::fabs(a.maxX - b.maxX) <= e && b.maxY + e >= a.minY &&
           b.minY <= a.maxY + e;
}

bool SameRowTouching(const ZoneRect& a, const ZoneRect& b) {
    return std::fabs(a.minY - b.minY) <= e && std::fabs(a.maxY - b.maxY) <= e && b.maxX + e >= a.minX &&
           b.minX <= a.maxX + e;
}

void Unite(ZoneRect& a, const ZoneRect& b) {
    a.minX = std::fmin(a.minX, b.minX);
    a.minY = std::fmin(a.minY, b.minY);
    a.maxX = std::fmax(a.maxX, b.maxX);
    a.maxY = std::fmax(a.maxY, b.maxY);
}

// Applies the first rule that matches to A; false when none does.
bool MergeInto(ZoneRect& a, const ZoneRect& b) {
    // B adds nothing beyond the tolerance, so A stays as it is and the caller drops B.
    if (Inside(b, a)) return true;
    if (Encloses(b, a)) {
        a = b;
        return true;
    }
    if (SameColumnTouching(a, b) || SameRowTouching(a, b)) {
        Unite(a, b);
        return true;
    }
    return false;
}

bool MergeFirstPair(ZoneRect* zones, int& count) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (zones[i].type != zones[j].type || zones[i].color != zones[j].color) continue;
            if (!MergeInto(zones[i], zones[j])) continue;
            // Closing the gap by shifting keeps the list order, on which FindMembership relies
            // when the last containing zone sets the colour.
            for (int k = j; k + 1 < count; ++k) zones[k] = zones[k + 1];
            --count;
            return true;
        }
    }
    return false;
}

}  // namespace

bool CoalesceZones(ZoneRect* zones, int& count) {
    // Entries past the limit are cut off here; the return value tells only of merges.
    if (count > kMaxZones) count = kMaxZones;
    bool merged = false;
    for (int pass = 0; pass < kMaxMergePasses && MergeFirstPair(zones, count); ++pass) merged = true;
    return merged;
}

}  // namespace mod_zones
