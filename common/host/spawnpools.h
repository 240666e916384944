// Two host pools beside the entity pools (same record layout) whose free slots decide whether a
// mission may create more peds and vehicles.
#pragma once
#include "memory.h"

namespace host::pools {

constexpr Addr kPool3 = 0xB744A8;
constexpr Addr kPool4 = 0xB744C0;

}  // namespace host::pools
