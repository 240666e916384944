// The frame limiter: the routine the game calls each frame to hold the frame rate down.
#pragma once
#include "memory.h"

namespace host::framelimit {

// Entry of the limiter; its callers pass it one 32-bit stack argument, which it removes.
constexpr Addr kFrameLimiter = 0x4EB9A0;
constexpr std::uint16_t kFrameLimiterArgumentBytes = 4;

}  // namespace host::framelimit
