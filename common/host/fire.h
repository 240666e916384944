// The host's fire manager.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::fire {

constexpr Addr kFireManager = 0xB71F80;
// thiscall on the manager (position*, null, 0.42, 0, 0, 0) -> fire index.
constexpr Addr kStartFire = 0x53A270;
// thiscall on the manager (int16 index).
constexpr Addr kRemoveFire = 0x539700;

constexpr float kCorpseFireStrength = 0.42f;

using StartFireFn = int(HOST_THISCALL*)(void* manager, const RwV3d* position, void* creator,
                                        float strength, int, int, int);
using RemoveFireFn = void(HOST_THISCALL*)(void* manager, std::int16_t index);

inline int StartFireAt(const RwV3d& position) {
    return Routine<StartFireFn>(kStartFire)(reinterpret_cast<void*>(kFireManager), &position, nullptr,
                                           kCorpseFireStrength, 0, 0, 0);
}
inline void RemoveFire(int index) {
    Routine<RemoveFireFn>(kRemoveFire)(reinterpret_cast<void*>(kFireManager), static_cast<std::int16_t>(index));
}

}  // namespace host::fire
