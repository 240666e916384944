/*
 * Adds one raw packet to the accumulator: movement and wheel amounts sum up over packets, while
 * button bytes hold their state until an opposite flag arrives.
 */
#include "raw_packet.h"

namespace pointerinput {

namespace {

struct ButtonFlags {
    std::uint8_t MouseRecord::*state;
    std::uint16_t down;
    std::uint16_t up;
};

constexpr ButtonFlags kButtons[] = {
    {&MouseRecord::left, 0x0001, 0x0002},    {&MouseRecord::right, 0x0004, 0x0008},
    {&MouseRecord::middle, 0x0010, 0x0020},  {&MouseRecord::button4, 0x0040, 0x0080},
    {&MouseRecord::button5, 0x0100, 0x0200},
};

}  // namespace

void AccumulatePacket(MouseRecord& accumulator, AbsolutePosition& last, const RawMousePacket& packet) {
    // The difference of two 32-bit positions can exceed 32 bits, hence the wider type.
    std::int64_t dx = packet.lastX;
    std::int64_t dy = packet.lastY;
    if (packet.moveFlags & kMoveAbsolute) {
        // The first absolute packet has nothing to be compared with, so it only sets the reference
        // position.
        dx = last.known ? dx - last.x : 0;
        dy = last.known ? dy - last.y : 0;
        last = {true, packet.lastX, packet.lastY};
    }
    accumulator.x += static_cast<float>(dx);
    accumulator.y += static_cast<float>(dy);

    for (const ButtonFlags& b : kButtons) {
        std::uint8_t& state = accumulator.*b.state;
        if (state) {
            if (packet.buttonFlags & b.up) state = 0;
        } else if (packet.buttonFlags & b.down) {
            state = 1;
        }
    }

    if (packet.buttonFlags & kWheelFlag) {
        accumulator.wheel += static_cast<float>(static_cast<std::int16_t>(packet.buttonData));
        // The sign tested is that of the running sum, not of this packet: +120 followed by -120
        // sums to 0 and leaves only wheelUp set.
        if (accumulator.wheel < 0) accumulator.wheelDown = 1;
        if (accumulator.wheel > 0) accumulator.wheelUp = 1;
    }
}

}  // namespace pointerinput
