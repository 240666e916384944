// The map editor's undo stack: whole-table snapshots, oldest dropped when full.
#pragma once

#include "zone_rect.h"

namespace mod_zones {

constexpr int kUndoSlots = 16;

struct ZoneUndoStack {
    ZoneRect zones[kUndoSlots][kMaxZones];  // g_undoZones
    int counts[kUndoSlots];                 // g_undoCounts
    int depth;                              // g_undoDepth
};

void PushSnapshot(ZoneUndoStack& stack, const ZoneRect* zones, int count);
// Restores the newest snapshot; false (nothing changed) when the stack is empty.
bool PopSnapshot(ZoneUndoStack& stack, ZoneRect* zones, int& count);

}  // namespace mod_zones
