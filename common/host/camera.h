// The game camera's basis and position.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::camera {

constexpr Addr kRight = 0xB6F99C;
constexpr Addr kForward = 0xB6F9A8;
constexpr Addr kUp = 0xB6F9B4;
constexpr Addr kPosition = 0xB6F9C0;

inline RwV3d Right() { return Read<RwV3d>(kRight); }
inline RwV3d Forward() { return Read<RwV3d>(kForward); }
inline RwV3d Up() { return Read<RwV3d>(kUp); }
inline RwV3d Position() { return Read<RwV3d>(kPosition); }

}  // namespace host::camera
