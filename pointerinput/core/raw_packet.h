// Raw-input mouse packets accumulated into the host's accumulator record.
#pragma once
#include <cstdint>

#include "mouse_record.h"

namespace pointerinput {

// The fields of a raw mouse packet the accumulation uses.
struct RawMousePacket {
    std::uint16_t moveFlags;    // bit 0: positions are absolute
    std::uint16_t buttonFlags;  // down/up pairs of the five buttons, 0x0400 wheel
    std::uint16_t buttonData;   // wheel amount, signed 16-bit
    std::int32_t lastX;
    std::int32_t lastY;
};

constexpr std::uint16_t kMoveAbsolute = 0x0001;
constexpr std::uint16_t kWheelFlag = 0x0400;

// Absolute packets (remote desktop, virtual machines, tablets) carry a position, not a movement:
// the movement is the difference from the previous absolute position.
struct AbsolutePosition {
    bool known = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

void AccumulatePacket(MouseRecord& accumulator, AbsolutePosition& last, const RawMousePacket& packet);

}  // namespace pointerinput
