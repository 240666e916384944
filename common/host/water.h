// Water level queries.
#pragma once
#include "memory.h"

namespace host::water {

// (x, y, z, float* level, 0, 0) -> true when there is water at the point.
constexpr Addr kWaterLevelAt = 0x6EB690;
constexpr float kNoWaterLevel = -1000.0f;  // preset of the level before a query

using WaterLevelAtFn = bool(__cdecl*)(float x, float y, float z, float* level, int, int);

// True when the host reports water at the point; `level` is preset to -1000 and then the host's.
inline bool WaterLevelAt(float x, float y, float z, float& level) {
    level = kNoWaterLevel;
    return Routine<WaterLevelAtFn>(kWaterLevelAt)(x, y, z, &level, 0, 0);
}

}  // namespace host::water
