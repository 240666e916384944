// Physical entities (peds, vehicles, objects): physics flags, speeds, world re-insertion.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::physical {

constexpr std::uint32_t kPhysicalFlags = 0x40;  // uint32
constexpr std::uint32_t kMoveSpeed = 0x44;      // RwV3d
constexpr std::uint32_t kTurnSpeed = 0x50;      // RwV3d

constexpr std::uint8_t kEntityCollisionBit = 0x01;  // in the entity flags at +0x1C
constexpr std::uint8_t kEntityVisibleBit = 0x80;

constexpr Addr kReinsertIntoWorld = 0x542560;

using EntityRoutineFn = void(HOST_THISCALL*)(void* entity);

inline std::uint32_t& Flags(void* entity) { return Field<std::uint32_t>(entity, kPhysicalFlags); }

inline void ZeroSpeeds(void* entity) {
    Field<RwV3d>(entity, kMoveSpeed) = RwV3d{0, 0, 0};
    Field<RwV3d>(entity, kTurnSpeed) = RwV3d{0, 0, 0};
}

// Re-inserts the entity into the world sectors at its new place.
inline void ReinsertIntoWorld(void* entity) { Routine<EntityRoutineFn>(kReinsertIntoWorld)(entity); }

}  // namespace host::physical
