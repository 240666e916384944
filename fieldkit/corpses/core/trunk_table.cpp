/*
 * Keeps the corpses of each trunk in a dense array, with their names in a second array under the
 * same index. Add and RemoveAt edit both and then call RebuildActive, which derives the active
 * list, the total and the stored-corpse index from the records. HoldsCorpse answers from that
 * index alone, so a change to a record's corpse or a trunk's count stays invisible to it until the
 * rebuild. The actor lookups scan the records themselves.
 */
#include "trunk_table.h"

#include <cstdio>
#include <cstring>

namespace mod_rored::core {

namespace {

// Keeps at most 31 characters and always terminates dst; src must be non-null and readable up to
// its terminator or for 31 bytes.
void CopyName(char (&dst)[kNameSize], const char* src) {
    std::size_t n = 0;
    while (n + 1 < kNameSize && src[n] != '\0') ++n;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// Keeps the index at most half full: 2 * 201 * 12 = 4824 against 8192 cells. The probing loops end
// at an empty cell, so a full table would make a failed search run forever.
static_assert(TrunkTables::kStoredIndexSize >= 2 * kTrunkCount * kMaxTrunkRecords);

// Home cell of a corpse in the stored index (Fibonacci hashing of the address).
int IndexHome(const void* corpse) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(corpse));
    // The top 13 bits of the product give a cell in 0..8191; the low bits of aligned addresses
    // would hardly differ from one another.
    return static_cast<int>((bits * 0x9E3779B97F4A7C15ull) >> (64 - TrunkTables::kStoredIndexBits));
}

// The mask wraps 8191 back to 0 and works only because the size is a power of two.
int NextCell(int cell) { return (cell + 1) & (TrunkTables::kStoredIndexSize - 1); }

}  // namespace

// Also restarts recordsVersion and placementStamps at 0, which fits because each trunk's hold and
// steady mark are zeroed along with them.
void TrunkTables::Clear() { std::memset(this, 0, sizeof *this); }

void TrunkTables::RebuildActive() {
    // Steady marks made under the previous version stop matching, so the next placing pass decides
    // each body again.
    ++recordsVersion;
    activeCount = 0;
    totalCorpses = 0;
    std::memset(storedIndex, 0, sizeof storedIndex);
    storesNull = false;
    for (int id = 1; id < kTrunkCount; ++id) {
        const Trunk& t = trunks[id];
        if (t.count <= 0) continue;
        activeIds[activeCount++] = id;
        totalCorpses += t.count;
        for (int i = 0; i < t.count; ++i) {
            const void* corpse = t.records[i].corpse;
            if (!corpse) {
                storesNull = true;
                continue;
            }
            // Linear probing from the home cell; a corpse found in two records ends on the same
            // cell and is entered once.
            int cell = IndexHome(corpse);
            while (storedIndex[cell] && storedIndex[cell] != corpse) cell = NextCell(cell);
            storedIndex[cell] = corpse;
        }
    }
}

bool TrunkTables::HoldsCorpse(const void* corpse) const {
    if (!corpse) return storesNull;
    // Stopping at the first empty cell is valid because entries are never removed singly: the
    // index is cleared and refilled as a whole.
    for (int cell = IndexHome(corpse); storedIndex[cell]; cell = NextCell(cell)) {
        if (storedIndex[cell] == corpse) return true;
    }
    return false;
}

int TrunkTables::FindActor(int trunkId, int actorId) const {
    if (!IsTrunkId(trunkId)) return -1;
    const Trunk& t = trunks[trunkId];
    for (int i = 0; i < t.count; ++i) {
        if (t.records[i].actorId == actorId) return i;
    }
    return -1;
}

TrunkTables::AddResult TrunkTables::Add(int trunkId, void* vehicle, int actorId, void* corpse, int skin,
                                        const char* name, CargoLayout cargo) {
    AddResult out{kRefused, nullptr, -1, false};
    if (!IsTrunkId(trunkId) || actorId <= 0 || cargo.capacity <= 0) return out;
    Trunk& t = trunks[trunkId];

    const int existing = FindActor(trunkId, actorId);
    if (existing >= 0) {
        TrunkCorpse& r = t.records[existing];
        if (r.corpse && r.corpse != corpse) out.replacedCorpse = r.corpse;
        r.corpse = corpse;
        r.vehicle = vehicle;
        // The slot, names and shown flag stay with the record, but forgetting the last position
        // makes the next decided placement relink the new corpse.
        r.hasLastPos = 0;
        RebuildActive();
        out.result = r.slot == kNoSlot ? kStoredWithoutSlot : r.slot;
        out.recordIndex = existing;
        return out;
    }

    // Capacity limits the records and slotLimit the places, so a trunk with capacity 6 and 4 slots
    // takes a fifth body with kNoSlot and returns 100 for it.
    const int capacity = cargo.capacity < kMaxTrunkRecords ? cargo.capacity : kMaxTrunkRecords;
    if (t.count >= capacity) return out;

    const int slotLimit = cargo.placementSlots < kLoadSpotSlots ? cargo.placementSlots : kLoadSpotSlots;
    int slot = kNoSlot;
    // Takes the lowest free slot, so places freed by removals are used again: with 0 and 2 taken,
    // the new body gets 1.
    for (int candidate = 0; candidate < slotLimit && slot == kNoSlot; ++candidate) {
        bool used = false;
        for (int i = 0; i < t.count; ++i) used = used || t.records[i].slot == candidate;
        if (!used) slot = candidate;
    }

    TrunkCorpse& r = t.records[t.count];
    RecordNames& names = t.names[t.count];
    std::memset(&r, 0, sizeof r);
    std::memset(&names, 0, sizeof names);
    r.actorId = actorId;
    r.skin = skin;
    r.slot = slot;
    r.corpse = corpse;
    r.vehicle = vehicle;
    if (name && name[0] != '\0') {
        CopyName(names.displayName, name);
    } else {
        std::snprintf(names.displayName, sizeof names.displayName, "Skin %d (#%d)", skin, actorId);
    }
    // A custom name goes into the label only; displayName keeps the given or generated name.
    if (IsNamedActorId(actorId) && customNames[actorId][0] != '\0') {
        CopyName(names.label, customNames[actorId]);
    } else {
        CopyName(names.label, names.displayName);
    }
    out.recordIndex = t.count;
    out.appended = true;
    ++t.count;
    RebuildActive();
    out.result = slot == kNoSlot ? kStoredWithoutSlot : slot;
    return out;
}

void TrunkTables::RemoveAt(int trunkId, int index) {
    if (!IsTrunkId(trunkId)) return;
    Trunk& t = trunks[trunkId];
    if (index < 0 || index >= t.count) return;
    // Records move down but keep their slot numbers, so the remaining bodies hold their places in
    // the load space.
    for (int i = index; i + 1 < t.count; ++i) {
        t.records[i] = t.records[i + 1];
        t.names[i] = t.names[i + 1];
    }
    --t.count;
    std::memset(&t.records[t.count], 0, sizeof t.records[t.count]);
    std::memset(&t.names[t.count], 0, sizeof t.names[t.count]);
    RebuildActive();
}

int TrunkTables::TrunkOfActor(int actorId) const {
    if (actorId <= 0) return 0;
    for (int id = 1; id < kTrunkCount; ++id) {
        if (FindActor(id, actorId) >= 0) return id;
    }
    return 0;
}

int TrunkTables::LastActor(int trunkId) const {
    if (!IsTrunkId(trunkId) || trunks[trunkId].count <= 0) return 0;
    return trunks[trunkId].records[trunks[trunkId].count - 1].actorId;
}

int TrunkTables::ActorAt(int trunkId, int index) const {
    if (!IsTrunkId(trunkId) || trunks[trunkId].count <= 0) return 0;
    const int count = trunks[trunkId].count;
    // An index out of range is clamped rather than refused: with 3 records, 9 gives the last actor
    // and -4 the first.
    const int i = index < 0 ? 0 : (index >= count ? count - 1 : index);
    return trunks[trunkId].records[i].actorId;
}

}  // namespace mod_rored::core
