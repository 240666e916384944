/*
 * Stores whole zone tables in a fixed array, with the newest at depth - 1.
 */
#include "zone_undo.h"

#include <cstring>

namespace mod_zones {

void PushSnapshot(ZoneUndoStack& s, const ZoneRect* zones, int count) {
    if (s.depth < 0) s.depth = 0;
    if (s.depth >= kUndoSlots) {
        // Sliding the tables down overwrites the oldest; memmove is needed because the ranges
        // overlap. The counts must shift in step.
        std::memmove(s.zones[0], s.zones[1], sizeof s.zones[0] * (kUndoSlots - 1));
        std::memmove(&s.counts[0], &s.counts[1], sizeof s.counts[0] * (kUndoSlots - 1));
        s.depth = kUndoSlots - 1;
    }
    // Copies all kMaxZones records whatever `count` says, so `zones` must point to a full table.
    std::memcpy(s.zones[s.depth], zones, sizeof s.zones[0]);
    s.counts[s.depth] = count;
    ++s.depth;
}

bool PopSnapshot(ZoneUndoStack& s, ZoneRect* zones, int& count) {
    if (s.depth <= 0) return false;
    if (s.depth > kUndoSlots) s.depth = kUndoSlots;
    --s.depth;
    std::memcpy(zones, s.zones[s.depth], sizeof s.zones[0]);
    const int restored = s.counts[s.depth];
    count = restored < 0 ? 0 : (restored > kMaxZones ? kMaxZones : restored);
    return true;
}

}  // namespace mod_zones
