// Configuration, slot definition and registration, group and status queries of the spawner.
#pragma once
#include <cstdint>

#include "spawner_state.h"

namespace mod_spawner::core {

constexpr std::int32_t kMaxActorSlots = 10000;

// Record zeroed, actor list emptied, preview off, limits 16 and 10.
void ResetSpawner(SpawnerState& s);
// Reset, then configured with maxAlive clamped to 4..30; returns the clamped limit.
std::int32_t Configure(SpawnerState& s, std::int32_t maxAlive);
std::int32_t SetMaxVehAlive(SpawnerState& s, std::int32_t n);
void UpdatePlayer(SpawnerState& s, std::int32_t now, float x, float y, float z, std::int32_t stamp);

struct ActorSlotArgs {
    float x, y, z, heading;
    std::int32_t model, paramA, health, paramB, alertClass, alertMode, paramC, paramD, group;
};
// Appends a foot-soldier slot (spread out when the spot is crowded); returns the slot count.
std::int32_t AddActorSlot(SpawnerState& s, const ActorSlotArgs& args);
// Script buffers of 7 and 10 cells; null or a full table adds nothing. Return the slot count.
std::int32_t AddVehSlot(SpawnerState& s, const std::int32_t* buf);
std::int32_t AddCrewSlot(SpawnerState& s, const std::int32_t* buf);

void RegisterPed(SpawnerState& s, std::int32_t now, std::int32_t slot, std::int32_t handle, std::int32_t blip);
void RegisterVeh(SpawnerState& s, std::int32_t slot, std::int32_t handle, std::int32_t driverHandle,
                 std::int32_t dismountNearPlayer, std::int32_t extraA, std::int32_t extraB);
void RegisterCrew(SpawnerState& s, std::int32_t slot, std::int32_t handle, std::int32_t extra);
// Slot ids: actor index, or 100000 + crew index.
void SetSlotBlip(SpawnerState& s, std::int32_t slotId, std::int32_t blip);

std::int32_t HasPendingForGroup(const SpawnerState& s, std::int32_t group);
// 0 not configured, 1 running, 2 finished.
std::int32_t GetStatus(const SpawnerState& s);

// A defined crew slot of role 0 (the driver's) is assigned to the vehicle slot.
bool VehicleHasRole0Crew(const SpawnerRecord& spw, std::int32_t vehIndex);

std::int32_t CountAliveActors(const SpawnerState& s);
std::int32_t CountAliveVehicles(const SpawnerState& s);

}  // namespace mod_spawner::core
