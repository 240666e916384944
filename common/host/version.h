// The executable version words of GTA San Andreas 1.0 US.
#pragma once
#include "memory.h"

namespace host::version {

constexpr Addr kWordA = 0x82457C;
constexpr Addr kWordB = 0x824588;
constexpr std::uint32_t kUs10 = 38079;

inline bool IsUs10() { return Read<std::uint32_t>(kWordA) == kUs10 || Read<std::uint32_t>(kWordB) == kUs10; }

}  // namespace host::version
