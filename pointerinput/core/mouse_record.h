// The 20-byte mouse record the host keeps three of (accumulator, new, old); the same layout is the
// capability record the host asks for.
#pragma once
#include <cstdint>

namespace pointerinput {

struct MouseRecord {
    std::uint8_t left;
    std::uint8_t right;
    std::uint8_t middle;
    std::uint8_t wheelUp;    // wheel moved up this frame
    std::uint8_t wheelDown;  // wheel moved down this frame
    std::uint8_t button4;
    std::uint8_t button5;
    std::uint8_t unused;
    float wheel;
    float x;
    float y;
};
static_assert(sizeof(MouseRecord) == 20, "host mouse record is 20 bytes");

// Capabilities from the button count of one mouse; a byte already set stays set (several mice).
void AddMouseCapabilities(MouseRecord& caps, int buttons);

}  // namespace pointerinput
