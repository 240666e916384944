// The in-game time of day.
#pragma once
#include "memory.h"

namespace host::worldclock {

constexpr Addr kHours = 0xB70153;    // uint8
constexpr Addr kMinutes = 0xB70152;  // uint8

inline std::uint8_t Hours() { return Read<std::uint8_t>(kHours); }
inline std::uint8_t Minutes() { return Read<std::uint8_t>(kMinutes); }

}  // namespace host::worldclock
