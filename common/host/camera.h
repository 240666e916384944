// The game camera's basis and position.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::camera {

// The camera matrix: rows of three floats at a 16-byte stride.
constexpr Addr kRight = 0xB6F99C;
constexpr Addr kForward = 0xB6F9AC;
constexpr Addr kUp = 0xB6F9BC;
constexpr Addr kPosition = 0xB6F9CC;
constexpr Addr kMode = 0xB6F1A8;            // uint16
constexpr Addr kFieldOfView = 0xB6F1CC;     // float, degrees
constexpr Addr kCrosshairX = 0xB6EC14;      // float, fraction of the screen width
constexpr Addr kCrosshairY = 0xB6EC10;      // float, fraction of the screen height

inline RwV3d Right() { return Read<RwV3d>(kRight); }
inline RwV3d Forward() { return Read<RwV3d>(kForward); }
inline RwV3d Up() { return Read<RwV3d>(kUp); }
inline RwV3d Position() { return Read<RwV3d>(kPosition); }
inline std::uint16_t Mode() { return Read<std::uint16_t>(kMode); }
inline float FieldOfView() { return Read<float>(kFieldOfView); }

}  // namespace host::camera
