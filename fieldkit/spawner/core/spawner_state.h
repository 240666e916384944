// The spawner's state: the module record with its vehicle, crew and turret slots, the growable
// list of foot-soldier slots, and the turret preview.
#pragma once
#include <cstdint>

#include "actor_list.h"
#include "slots.h"

namespace mod_spawner::core {

constexpr int kMaxVehSlots = 70;
constexpr int kMaxCrewSlots = 140;
constexpr int kMaxTurrets = 140;
constexpr std::int32_t kDefaultMaxAlive = 16;
constexpr std::int32_t kDefaultMaxVehAlive = 10;
constexpr std::int32_t kCrewSlotIdBase = 100000;

struct SpawnerRecord {
    std::int32_t configured;
    std::int32_t maxAlive;
    std::int32_t maxVehAlive;
    std::int32_t actorCount;
    std::int32_t vehCount;
    std::int32_t crewCount;
    std::int32_t actorsRegistered;
    std::int32_t actorsAlive;
    std::int32_t vehsRegistered;
    std::int32_t vehsAlive;
    std::int32_t crewsRegistered;
    std::int32_t lastSpawnTime;
    Vec3 playerPos;
    std::uint8_t playerKnown;
    std::int32_t playerTime;
    VehSlot vehSlots[kMaxVehSlots];
    CrewSlot crewSlots[kMaxCrewSlots];
    TurretSlot turrets[kMaxTurrets];
    std::int32_t freePeds, pedPoolSize, freeVehs, vehPoolSize, freePool3, pool3Size, freePool4, pool4Size;
    std::int32_t spawnCursor;
    std::int32_t cleanupCursor;
    // The crew slots of each vehicle slot in slot order, kept as crew slots are added (the only
    // change their vehicle ever sees): index + 1 of a vehicle's first and last crew slot and of
    // each crew slot's next one, 0 for none, so a cleared record holds empty lists.
    std::int16_t crewFirst[kMaxVehSlots];
    std::int16_t crewLast[kMaxVehSlots];
    std::int16_t crewNext[kMaxCrewSlots];
};

// Calls `visit(index, slot)` for the crew slots of vehicle slot `vehIndex`, in slot order.
template <typename Record, typename Visit>
void ForEachCrewOf(Record& spw, std::int32_t vehIndex, Visit&& visit) {
    for (std::int32_t k = spw.crewFirst[vehIndex]; k != 0; k = spw.crewNext[k - 1]) visit(k - 1, spw.crewSlots[k - 1]);
}

struct TurretPreview {
    TurretSlot slot;
    std::int32_t time;
};

// The three parts of the spawner's state, owned by the module.
struct SpawnerState {
    SpawnerRecord& spw;
    ActorList& actors;
    TurretPreview& turPrev;
};

// Milliseconds from `then` to `now` on the host clock, wrap-safe.
inline std::int32_t Elapsed(std::int32_t now, std::int32_t then) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then));
}

}  // namespace mod_spawner::core
