// The host's mouse state for this frame.
#pragma once
#include "memory.h"

namespace host::mouse {

constexpr Addr kLeftButton = 0xB73418;   // uint8
constexpr Addr kRightButton = 0xB73419;  // uint8
constexpr Addr kMiddleButton = 0xB7341A;  // uint8
constexpr Addr kWheelUp = 0xB7341B;       // uint8
constexpr Addr kWheelDown = 0xB7341C;     // uint8
constexpr Addr kMoveX = 0xB73424;        // float, horizontal movement this frame
constexpr Addr kMoveY = 0xB73428;        // float, vertical movement this frame

inline bool LeftButton() { return Read<std::uint8_t>(kLeftButton) != 0; }
inline bool RightButton() { return Read<std::uint8_t>(kRightButton) != 0; }
inline bool MiddleButton() { return Read<std::uint8_t>(kMiddleButton) != 0; }
inline bool WheelUp() { return Read<std::uint8_t>(kWheelUp) != 0; }
inline bool WheelDown() { return Read<std::uint8_t>(kWheelDown) != 0; }
inline float MoveX() { return Read<float>(kMoveX); }
inline float MoveY() { return Read<float>(kMoveY); }

}  // namespace host::mouse
