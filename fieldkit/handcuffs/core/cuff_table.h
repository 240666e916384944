// The table of cuffed peds: 256 records kept dense (a removal moves the last record into the gap).
#pragma once
#include <cstdint>

#include "arm_pose.h"
#include "cuff_index.h"
#include "cuff_pose.h"

namespace mod_handcuf::core {

constexpr int kMaxCuffedPeds = 256;

// What identifies a ped's pool slot when it is marked; a reused slot reads differently.
struct PedIdentity {
    std::int16_t model;
    std::uint8_t slotTag;  // the pool's flag byte of the slot
    std::uint8_t pedType;
    bool dead;             // health <= 0
};

struct CuffedPed {
    void* ped;
    std::int16_t model;
    std::uint8_t slotTag;
    std::uint8_t pedType;
    std::uint8_t active;
    std::uint8_t dead;
    CuffPose pose;
};

// What a ped's last skeleton update resolved and computed, kept beside the table row by row.
// Each part holds the inputs its results came from, so a part left behind by another ped (the
// rows move when a record is removed) only misses.
struct CuffCache {
    PoseCache pose;
    PlacementCache placement;
};

// Every function takes the table's index when it has one: lookups then ask the index instead of
// scanning, and every change of a row keeps the index in step.
int FindCuffed(const CuffedPed* table, int count, const void* ped, const CuffIndex* index = nullptr);
// FindCuffed trying row `hint` first (where the ped was found a moment ago): a ped is stored in
// one row at most, so a row that holds it is its row.
int FindCuffedNear(const CuffedPed* table, int count, const void* ped, int hint, const CuffIndex* index);

// Marks `ped` (`identity` null when the ped cannot be read). A stored ped with a readable identity
// gets it refreshed and keeps its pose; a new ped needs an identity and a free record. Returns
// whether the ped is stored afterwards.
bool MarkCuffed(CuffedPed* table, int& count, void* ped, const PedIdentity* identity, CuffIndex* index = nullptr);
// Unmarks `ped` if stored.
void UnmarkCuffed(CuffedPed* table, int& count, const void* ped, CuffIndex* index = nullptr);
void RemoveCuffedAt(CuffedPed* table, int& count, int row, CuffIndex* index = nullptr);
void ClearCuffed(CuffedPed* table, int& count, CuffIndex* index = nullptr);

// The skeleton update's check of a stored ped against its identity now (null: unreadable).
// False: the slot was reused (or the ped is gone) and the record must go. True: keep it; `dead`
// is set once the ped has died.
bool RecheckIdentity(CuffedPed& record, const PedIdentity* now);

}  // namespace mod_handcuf::core
