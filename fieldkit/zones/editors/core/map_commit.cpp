/*
 * Edits the zone table so that a newly painted rectangle replaces whatever it overlaps. Painting
 * cuts the old zones around the new one in a temporary array and copies the result back only once
 * it is known to fit. Deleting and flipping look up the topmost zone at a point, where a higher
 * index lies above a lower one. Each edit takes its undo snapshot after the last check that can
 * refuse it and before the first write to the table.
 */
#include "map_commit.h"

#include <algorithm>

#include "zones/core/zone_merge.h"

namespace mod_zones {

namespace {

// One zone alone must cover the rectangle, give or take one unit per side: a zone from 0 to 100
// still covers -1 to 101.
bool Covers(const ZoneRect& zone, const ZoneRect& r) {
    return zone.type == r.type && zone.color == r.color && zone.minX <= r.minX + kContainTolerance &&
           r.maxX - kContainTolerance <= zone.maxX && zone.minY <= r.minY + kContainTolerance &&
           r.maxY - kContainTolerance <= zone.maxY;
}

// What remains of `old` outside `r`: whole when they do not overlap, else up to four remnants.
int Remnants(const ZoneRect& old, const ZoneRect& r, ZoneRect (&out)[4]) {
    const float ox0 = std::max(old.minX, r.minX), ox1 = std::min(old.maxX, r.maxX);
    const float oy0 = std::max(old.minY, r.minY), oy1 = std::min(old.maxY, r.maxY);
    // Zones that merely share an edge do not overlap, so the old one is kept whole.
    if (!(ox1 > ox0 && oy1 > oy0)) {
        out[0] = old;
        return 1;
    }
    // North and south take the full width, west and east only the height of the overlap, so the
    // pieces never overlap each other. Cutting 40 to 60 out of a 0 to 100 square leaves two strips
    // of 100 by 40 and two of 40 by 20.
    const ZoneRect pieces[4] = {
        {old.type, old.color, old.minX, oy1, old.maxX, old.maxY},  // north
        {old.type, old.color, old.minX, old.minY, old.maxX, oy0},  // south
        {old.type, old.color, old.minX, oy0, ox0, oy1},            // west
        {old.type, old.color, ox1, oy0, old.maxX, oy1},            // east
    };
    int n = 0;
    for (const ZoneRect& p : pieces)
        if (p.maxX - p.minX >= kMinRemnantSize && p.maxY - p.minY >= kMinRemnantSize) out[n++] = p;
    return n;
}

}  // namespace

int DefaultColorOfType(int type) {
    static constexpr int kDefaults[3] = {0, 3, 4};
    return type >= 0 && type < 3 ? kDefaults[type] : 0;
}

CommitResult CommitPaintedRect(ZoneTableRef table, const ZoneRect& painted) {
    ZoneRect r = painted;
    r.minX = std::min(painted.minX, painted.maxX);
    r.maxX = std::max(painted.minX, painted.maxX);
    r.minY = std::min(painted.minY, painted.maxY);
    r.maxY = std::max(painted.minY, painted.maxY);
    if (r.maxX - r.minX < kMinDragSize || r.maxY - r.minY < kMinDragSize) return CommitResult::kTooSmall;

    if (table.count <= 0) {
        PushSnapshot(table.undo, table.zones, table.count);
        table.zones[0] = r;
        table.count = 1;
        return CommitResult::kCommitted;
    }
    for (int i = 0; i < table.count; ++i)
        if (Covers(table.zones[i], r)) return CommitResult::kContained;

    ZoneRect rebuilt[kMaxZones];
    int n = 0;
    for (int i = 0; i < table.count; ++i) {
        ZoneRect pieces[4];
        const int k = Remnants(table.zones[i], r, pieces);
        // The table holds the remnants and the new zone, or nothing changes at all.
        if (n + k > kMaxZones - 1) return CommitResult::kTableFull;
        for (int j = 0; j < k; ++j) rebuilt[n++] = pieces[j];
    }
    rebuilt[n++] = r;
    PushSnapshot(table.undo, table.zones, table.count);
    std::copy(rebuilt, rebuilt + n, table.zones);
    table.count = n;
    CoalesceZones(table.zones, table.count);
    return CommitResult::kCommitted;
}

int TopZoneAt(const ZoneRect* zones, int count, float x, float y) {
    for (int i = count - 1; i >= 0; --i)
        if (ZoneContains(zones[i], x, y)) return i;
    return -1;
}

bool DeleteZoneAt(ZoneTableRef table, float x, float y) {
    const int i = TopZoneAt(table.zones, table.count, x, y);
    if (i < 0) return false;
    PushSnapshot(table.undo, table.zones, table.count);
    // Moving the later zones down keeps their order, and with it which zone is on top; copying
    // forward is valid because the target starts before the source.
    std::copy(table.zones + i + 1, table.zones + table.count, table.zones + i);
    --table.count;
    return true;
}

bool FlipZoneTypeAt(ZoneTableRef table, float x, float y) {
    const int i = TopZoneAt(table.zones, table.count, x, y);
    if (i < 0) return false;
    PushSnapshot(table.undo, table.zones, table.count);
    ZoneRect& z = table.zones[i];
    const int oldType = z.type;
    z.type = (oldType + 1) % 3;
    // Only a colour equal to the old type's default changes: type 0 with colour 0 becomes type 1
    // with colour 3, while colour 7 would stay 7.
    if (z.color == DefaultColorOfType(oldType)) z.color = DefaultColorOfType(z.type);
    // With its new type the zone may match a neighbour. Merging can rearrange the table, so
    // neither `z` nor `i` may be relied on afterwards.
    CoalesceZones(table.zones, table.count);
    return true;
}

}  // namespace mod_zones
