// Ground height below a point.
#pragma once
#include "memory.h"

namespace host::ground {

// (x, y, z, bool* found, 0) -> ground height below the point.
constexpr Addr kGroundHeightBelow = 0x5696C0;

using GroundHeightBelowFn = float(__cdecl*)(float x, float y, float z, bool* found, void* hitEntity);

inline float GroundHeightBelow(float x, float y, float z, bool& found) {
    found = false;
    return Routine<GroundHeightBelowFn>(kGroundHeightBelow)(x, y, z, &found, nullptr);
}

}  // namespace host::ground
