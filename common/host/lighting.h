// Per-frame lights, screen projection and the flags that suspend darkness and the light toggle.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::lighting {

constexpr Addr kProjectToScreen = 0x70CE30;
constexpr Addr kAddPointLight = 0x7000E0;
// Either byte non-zero: no darkness and no point light.
constexpr Addr kNoDarknessFlagA = 0xC402B8;
constexpr Addr kNoDarknessFlagB = 0xC402B9;
// Either byte non-zero: the light's toggle key is not read.
constexpr Addr kNoToggleFlagA = 0xB5F851;
constexpr Addr kNoToggleFlagB = 0xB6F065;

// (world point, out screen x/y/depth, out w, out h, 0, 0) -> true when the point projects.
using ProjectToScreenFn = bool(__cdecl*)(const RwV3d* world, RwV3d* screen, float* w, float* h, bool, bool);
// (0, x, y, z, 0, 0, 0, radius, red, green, blue, 0, 0, 0), colours 0..1.
using AddPointLightFn = void(__cdecl*)(int type, float x, float y, float z, float dx, float dy, float dz,
                                       float radius, float red, float green, float blue, int fogType,
                                       bool generateShadows, void* castingEntity);

inline bool DarknessSuspended() { return Read<std::uint8_t>(kNoDarknessFlagA) != 0 || Read<std::uint8_t>(kNoDarknessFlagB) != 0; }
inline bool ToggleSuspended() { return Read<std::uint8_t>(kNoToggleFlagA) != 0 || Read<std::uint8_t>(kNoToggleFlagB) != 0; }

}  // namespace host::lighting
