// Game clock, pause and menu state.
#pragma once
#include "memory.h"

namespace host::clock {

constexpr Addr kGameTimeMs = 0xB7CB84;   // stops while paused
constexpr Addr kCodePause = 0xB7CB48;
constexpr Addr kUserPause = 0xB7CB49;
constexpr Addr kMenuShown = 0xBA67A4;
constexpr Addr kStartingGame = 0xBA67A5;  // new game or load in progress

inline std::uint32_t GameTimeMs() { return Read<std::uint32_t>(kGameTimeMs); }
inline bool IsPaused() { return Read<std::uint8_t>(kCodePause) != 0 || Read<std::uint8_t>(kUserPause) != 0; }
inline bool IsMenuShown() { return Read<std::uint8_t>(kMenuShown) != 0; }
inline bool IsStartingGame() { return Read<std::uint8_t>(kStartingGame) != 0; }

}  // namespace host::clock
