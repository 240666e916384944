/*
 * Keeps the laser records in the first `count` rows and finds them by a linear search on the id.
 * It takes no lock itself, so callers hold the module's lock around changes. A pointer returned by
 * a lookup may name another laser after a removal.
 */
#include "lasers/core/laser_table.h"

#include <cstring>

namespace mod_wrp::core {

Laser* LaserTable::Find(int id) {
    const int n = count < kMaxLasers ? count : kMaxLasers;
    for (int i = 0; i < n; ++i) {
        if (lasers[i].id == id) return &lasers[i];
    }
    return nullptr;
}

Laser* LaserTable::FindFrom(int row, int id) {
    if (row >= 0 && row < count && row < kMaxLasers && lasers[row].id == id) return &lasers[row];
    return Find(id);
}

void LaserTable::Set(int id, void* object, const LaserLook& look, std::int32_t nowMs) {
    Laser* l = Find(id);
    const bool created = l == nullptr;
    if (created) {
        if (count >= kMaxLasers) return;
        l = &lasers[count++];
        std::memset(l, 0, sizeof *l);
        l->id = id;
    }
    // Both comparisons must come before the fields are overwritten, or no change would be seen.
    const bool motionChanged = !created && l->motion != look.motion;
    const bool objectChanged = !created && l->object != object;
    l->object = object;
    l->rgb = look.rgb;
    l->length = look.length;
    l->width = look.width;
    l->blinkMs = look.blinkMs;
    l->sweepDeg = look.sweepDeg;
    l->axis = look.axis;
    l->motion = look.motion;
    l->speed = look.speed;
    // Other look changes keep the phase, so a sweep does not jump.
    if (created || motionChanged) {
        l->phase = 0.0;
        l->lastTime = nowMs;
    }
    if (created || objectChanged) {
        l->hitActive = 0;
        l->blocker = nullptr;
    }
}

void LaserTable::Remove(int id) {
    Laser* l = Find(id);
    if (!l) return;
    Laser& last = lasers[count - 1];
    if (l != &last) *l = last;
    // Zeroes the vacated row, whether or not its record was moved.
    std::memset(&last, 0, sizeof last);
    --count;
}

void LaserTable::Clear() {
    std::memset(lasers, 0, sizeof lasers);
    count = 0;
}

}  // namespace mod_wrp::core
