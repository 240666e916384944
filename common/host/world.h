// The player, the player's area, line tests and entity refresh.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::world {

constexpr Addr kPlayerArea = 0xB72914;        // uint32, 0 outdoors
constexpr Addr kLineTestIgnored = 0xB7CD68;   // entity the line test skips; set before, restore after

constexpr Addr kFindPlayerPed = 0x56E210;
constexpr Addr kProcessLineOfSight = 0x56BA00;
constexpr Addr kGetBonePosition = 0x5E4280;
constexpr Addr kUpdateRwMatrix = 0x446F90;
constexpr Addr kUpdateRwFrame = 0x532B00;

using FindPlayerPedFn = void*(__cdecl*)(int playerId);
using ProcessLineOfSightFn = bool(__cdecl*)(const RwV3d* from, const RwV3d* to, CColPoint* out,
                                            void** hitEntity, bool buildings, bool vehicles,
                                            bool peds, bool objects, bool dummies,
                                            bool seeThrough, bool cameraIgnore, bool shootThrough);
using GetBonePositionFn = void(HOST_THISCALL*)(void* ped, RwV3d* out, int boneId, bool updateSkin);
using EntityRefreshFn = void(HOST_THISCALL*)(void* entity);

inline std::uint32_t PlayerArea() { return Read<std::uint32_t>(kPlayerArea); }
inline void* FindPlayerPed() { return Routine<FindPlayerPedFn>(kFindPlayerPed)(-1); }
inline void*& LineTestIgnoredEntity() { return At<void*>(kLineTestIgnored); }

inline bool ProcessLineOfSight(const RwV3d& from, const RwV3d& to, CColPoint& out, void** hit,
                               bool buildings, bool vehicles, bool peds, bool objects,
                               bool dummies, bool seeThrough, bool cameraIgnore,
                               bool shootThrough) {
    return Routine<ProcessLineOfSightFn>(kProcessLineOfSight)(&from, &to, &out, hit, buildings,
                                                              vehicles, peds, objects, dummies,
                                                              seeThrough, cameraIgnore, shootThrough);
}

// `start` is the out point the routine begins from.
inline RwV3d BonePosition(void* ped, int boneId, RwV3d start = {}) {
    RwV3d out = start;
    Routine<GetBonePositionFn>(kGetBonePosition)(ped, &out, boneId, true);
    return out;
}

// Pushes the entity's matrix into its render frame after a matrix write.
inline void RefreshEntity(void* entity) {
    Routine<EntityRefreshFn>(kUpdateRwMatrix)(entity);
    Routine<EntityRefreshFn>(kUpdateRwFrame)(entity);
}

}  // namespace host::world
