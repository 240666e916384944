/*
 * Hands out camera slots by script id through linear searches, reusing a slot once its used flag
 * is zero.
 */
#include "seccam/core/camera_table.h"

#include <cstring>

namespace mod_seccam::core {

SecCamSlot* CameraTable::Find(int id, bool create) {
    if (id <= 0) return nullptr;
    for (SecCamSlot& s : slots) {
        if (s.used && s.id == id) return &s;
    }
    if (!create) return nullptr;
    // Starts only after the whole table was searched, so a free slot ahead of a match cannot
    // produce a duplicate id.
    for (SecCamSlot& s : slots) {
        if (s.used) continue;
        std::memset(&s, 0, sizeof s);
        s.used = 1;
        s.id = id;
        return &s;
    }
    return nullptr;
}

int CameraTable::CountUsed() const {
    int n = 0;
    for (const SecCamSlot& s : slots) n += s.used ? 1 : 0;
    return n;
}

void CameraTable::Clear() { std::memset(slots, 0, sizeof slots); }

}  // namespace mod_seccam::core
