/*
 * Remembers camera ids per desk, creating a desk on its first write, while reads never create one.
 */
#include "seccam/core/desks.h"

#include <cstring>

namespace mod_seccam::core {

namespace {
// The unsigned cast turns -1 into a huge number, so one comparison rejects both ends.
bool IsSlotIndex(int index) { return static_cast<unsigned>(index) < static_cast<unsigned>(kDeskSlots); }
}  // namespace

Desk* DeskTable::Find(int deskId, bool create) {
    for (Desk& d : desks) {
        if (d.used && d.deskId == deskId) return &d;
    }
    if (!create) return nullptr;
    for (Desk& d : desks) {
        if (d.used) continue;
        std::memset(d.camIds, 0, sizeof d.camIds);
        d.deskId = deskId;
        d.used = 1;
        return &d;
    }
    return nullptr;
}

void DeskTable::SetSlot(int deskId, int index, int camId) {
    if (deskId <= 0 || !IsSlotIndex(index)) return;
    // Clearing stores 0, the same answer GetSlot gives for an unknown desk, so readers cannot tell
    // the two apart.
    if (Desk* d = Find(deskId, true)) d->camIds[index] = camId > 0 ? camId : 0;
}

int DeskTable::GetSlot(int deskId, int index) const {
    if (deskId <= 0 || !IsSlotIndex(index)) return 0;
    for (const Desk& d : desks) {
        if (d.used && d.deskId == deskId) return d.camIds[index];
    }
    return 0;
}

void DeskTable::Clear() { std::memset(desks, 0, sizeof desks); }

}  // namespace mod_seccam::core
