/*
 * Stores cuffed peds in the first count rows of a fixed array, with an optional index from ped
 * address to row. Adding appends a row, and removing fills the gap from the end, so row numbers do
 * not stay valid across removals. A caller that keeps an index must pass it to every changing
 * call, or later lookups through it go astray.
 */
#include "cuff_table.h"

#include <cstring>

namespace mod_handcuf::core {

namespace {

void TakeIdentity(CuffedPed& record, const PedIdentity& identity) {
    record.model = identity.model;
    record.slotTag = identity.slotTag;
    record.pedType = identity.pedType;
    record.dead = identity.dead ? 1 : 0;
    record.active = 1;
}

}  // namespace

int FindCuffed(const CuffedPed* table, int count, const void* ped, const CuffIndex* index) {
    if (index) {
        const int row = index->Find(ped);
        // The row from the index counts only if the table confirms it, so a stale entry reads as
        // not found.
        return row >= 0 && row < count && table[row].ped == ped ? row : -1;
    }
    for (int i = 0; i < count; ++i) {
        if (table[i].ped == ped) return i;
    }
    return -1;
}

int FindCuffedNear(const CuffedPed* table, int count, const void* ped, int hint, const CuffIndex* index) {
    if (ped && hint >= 0 && hint < count && table[hint].ped == ped) return hint;
    return FindCuffed(table, count, ped, index);
}

bool MarkCuffed(CuffedPed* table, int& count, void* ped, const PedIdentity* identity, CuffIndex* index) {
    const int row = FindCuffed(table, count, ped, index);
    if (row >= 0) {
        if (identity) TakeIdentity(table[row], *identity);
        return true;
    }
    // A ped without a readable identity is refused here, but one already stored was accepted above
    // with its old identity.
    if (!identity || count >= kMaxCuffedPeds) return false;
    CuffedPed& record = table[count++];
    std::memset(&record, 0, sizeof record);
    record.ped = ped;
    TakeIdentity(record, *identity);
    record.pose = kDefaultCuffPose;
    if (index) index->Put(ped, count - 1);
    return true;
}

void UnmarkCuffed(CuffedPed* table, int& count, const void* ped, CuffIndex* index) {
    const int row = FindCuffed(table, count, ped, index);
    if (row >= 0) RemoveCuffedAt(table, count, row, index);
}

void RemoveCuffedAt(CuffedPed* table, int& count, int row, CuffIndex* index) {
    if (row < 0 || row >= count) return;
    const int last = count - 1;
    // The index entry goes first, while the row still holds the removed ped's address. Removing
    // row 1 of 5 then moves row 4 into row 1, points its ped at row 1, zeroes row 4 and leaves a
    // count of 4.
    if (index) index->Erase(table[row].ped);
    if (row != last) {
        table[row] = table[last];
        if (index) index->Put(table[row].ped, row);
    }
    std::memset(&table[last], 0, sizeof table[last]);
    count = last;
}

void ClearCuffed(CuffedPed* table, int& count, CuffIndex* index) {
    std::memset(table, 0, sizeof(CuffedPed) * kMaxCuffedPeds);
    count = 0;
    if (index) index->Clear();
}

bool RecheckIdentity(CuffedPed& record, const PedIdentity* now) {
    if (!now) return false;
    if (now->slotTag != record.slotTag || now->model != record.model || now->pedType != record.pedType) {
        return false;
    }
    // Death is one-way for a record: a live ped in a slot recorded as dead is taken for a
    // different ped, even when model, tag and type match.
    if (record.dead && !now->dead) return false;
    if (now->dead) record.dead = 1;
    return true;
}

}  // namespace mod_handcuf::core
