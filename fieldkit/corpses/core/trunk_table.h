// Trunk storage tables: per trunk id a dense list of stored corpses, the list of trunks in use,
// the actors' custom names. Host objects are kept as opaque pointers; their validity is the
// caller's business.
#pragma once
#include <cstdint>

#include "cargo.h"
#include "stored_placement.h"

namespace mod_rored::core {

constexpr int kTrunkCount = 201;  // ids 1..200, index 0 stays empty
constexpr int kMaxTrunkRecords = 12;
constexpr int kNameSize = 32;
constexpr int kActorCount = 201;  // actor ids 1..200 carry names
constexpr int kNoSlot = -1;
constexpr int kStoredWithoutSlot = 100;
constexpr int kRefused = -1;

inline bool IsTrunkId(int id) { return id >= 1 && id < kTrunkCount; }
inline bool IsNamedActorId(int id) { return id >= 1 && id < kActorCount; }

struct TrunkCorpse {
    std::int32_t actorId;
    std::int32_t skin;
    std::int32_t slot;  // 0..kLoadSpotSlots - 1, or kNoSlot: stored without a place (always hidden)
    std::int32_t reserved;
    void* corpse;
    void* vehicle;
    Vec3 lastPos;       // where the corpse was last written with a world re-insert
    std::uint8_t hasLastPos;
    std::uint8_t shown;
};

// The names of a record, kept beside the records: the trunk pass walks the records every frame,
// the names are read only for the inventory text.
struct RecordNames {
    char displayName[kNameSize];
    char label[kNameSize];
};

struct Trunk {
    std::int32_t count;
    HoldStamp hold;  // the vehicle its bodies were last placed against, their placements
    SteadyMark steady;
    TrunkCorpse records[kMaxTrunkRecords];
    RecordNames names[kMaxTrunkRecords];  // of records[i]
};

struct TrunkTables {
    Trunk trunks[kTrunkCount];
    int totalCorpses;
    std::uint64_t placementStamps;  // the last stamp given to a trunk's hold
    int activeCount;
    int activeIds[kTrunkCount];  // trunk ids with count > 0, ascending
    char customNames[kActorCount][kNameSize];
    // Bumped by every change of a record: placements kept as steady are trusted only under the
    // version they were made in.
    std::uint32_t recordsVersion;
    // Every stored corpse, hashed (open addressing, null = empty): the skeleton update asks for
    // each ped whether it is stored.
    static constexpr int kStoredIndexBits = 13;
    static constexpr int kStoredIndexSize = 1 << kStoredIndexBits;  // above twice the most bodies stored
    const void* storedIndex[kStoredIndexSize];
    bool storesNull;  // a record holds a null corpse

    // Everything, custom names included.
    void Clear();
    // The active list, the total and the stored-corpse index, after every change of a record.
    void RebuildActive();
    // Whether a record holds `corpse` (one probe of the index, a few on collisions).
    bool HoldsCorpse(const void* corpse) const;

    // Index of the record of `actorId` in the trunk, or -1.
    int FindActor(int trunkId, int actorId) const;
    int Count(int trunkId) const { return IsTrunkId(trunkId) ? trunks[trunkId].count : 0; }

    struct AddResult {
        int result;             // slot, kStoredWithoutSlot or kRefused
        void* replacedCorpse;   // a different corpse the record held before (to be released)
        int recordIndex;        // the record that now holds the corpse, -1 on refusal
        bool appended;          // a new record was made (not an existing one re-pointed)
    };
    // Adds or re-points the actor's record. `name` (may be null) is already a safe copy.
    AddResult Add(int trunkId, void* vehicle, int actorId, void* corpse, int skin, const char* name,
                  CargoLayout cargo);

    // Removes record `index` of the trunk (the gap closes) and rebuilds the active list.
    void RemoveAt(int trunkId, int index);

    // First trunk id (ascending) holding the actor, 0 if none.
    int TrunkOfActor(int actorId) const;
    int LastActor(int trunkId) const;
    int ActorAt(int trunkId, int index) const;
};

}  // namespace mod_rored::core
