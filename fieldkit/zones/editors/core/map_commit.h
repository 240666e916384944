// The map editor's table edits: painting a new rectangle over the table, deleting and flipping
// the zone under the cursor. Each takes its undo snapshot only when it changes the table.
#pragma once

#include "zones/core/zone_rect.h"
#include "zones/core/zone_undo.h"

namespace mod_zones {

struct ZoneTableRef {
    ZoneRect* zones;
    int& count;
    ZoneUndoStack& undo;
};

constexpr float kMinDragSize = 15.0f;      // world units, both ways
constexpr float kMinRemnantSize = 5.0f;
constexpr float kContainTolerance = 1.0f;

enum class CommitResult {
    kTooSmall,   // narrower or lower than 15 units: ignored
    kContained,  // a zone of the same type and colour already covers it: no change, no snapshot
    kTableFull,  // the remnants and the new zone would exceed the table: refused, no snapshot
    kCommitted,
};

// Paints `painted` (type, colour and corners in any order) over the table: overlapped zones are
// cut into up to four remnants (north, south, west, east), the new zone goes last, then touching
// zones of the same type and colour are merged.
CommitResult CommitPaintedRect(ZoneTableRef table, const ZoneRect& painted);

// The highest-index zone containing the point (edges included), -1 when none.
int TopZoneAt(const ZoneRect* zones, int count, float x, float y);
bool DeleteZoneAt(ZoneTableRef table, float x, float y);
// danger -> safe -> healer -> danger; a default colour follows the type; then merges.
bool FlipZoneTypeAt(ZoneTableRef table, float x, float y);

// Default palette colour of a zone type: danger 0, safe 3, healer 4.
int DefaultColorOfType(int type);

}  // namespace mod_zones
