// Host objects in the simulator: pools with real slot and flag layout, peds, vehicles, objects,
// the player, clock, pause, menu, screen and camera, and the geometry the line test sees.
#pragma once
#include <cstdint>

#include "common/host/types.h"

namespace hostsim {

constexpr int kPedSlots = 140;
constexpr int kVehicleSlots = 110;
constexpr int kObjectSlots = 350;

// A live entity in its pool, with a matrix at the given position (identity basis).
void* SpawnPed(int model = 7, host::RwV3d position = {0, 0, 0}, float health = 100.0f);
void* SpawnVehicle(int model = 400, host::RwV3d position = {0, 0, 0}, float health = 1000.0f);
void* SpawnObject(int model = 1000, host::RwV3d position = {0, 0, 0});
// Marks the slot free (bit 7 of its flag byte), as the host does when an entity is deleted.
void FreeEntity(void* entity);
// A slot address of the pool that is not in use.
void* FreePedSlot();

void SetPlayer(void* ped);          // what FindPlayerPed returns (null allowed)
void* Player();
void PutPedInVehicle(void* ped, void* vehicle);
void SetPosition(void* entity, host::RwV3d position);
host::RwV3d PositionOf(const void* entity);

void SetGameTime(std::uint32_t ms);
void AdvanceGameTime(std::uint32_t ms);
void SetPaused(bool codePause, bool userPause = false);
void SetMenuShown(bool shown);
void SetScreenSize(int width, int height);
void SetCamera(host::RwV3d position, host::RwV3d forward, host::RwV3d up = {0, 0, 1});
void SetPlayerArea(std::uint32_t area);
void SetVersionWords(std::uint32_t a, std::uint32_t b);

// Axis-aligned boxes the line-test fake reports hits against.
void AddWall(host::RwV3d min, host::RwV3d max, void* entity = nullptr);
void ClearWalls();

// Bone world positions returned by the bone fake: entity position + offset.
void SetBoneOffset(int boneId, host::RwV3d offset);
// The bone fake leaves the out point as the caller started it for this bone (a skeleton without
// the bone).
void SetBoneMissing(int boneId);

}  // namespace hostsim
