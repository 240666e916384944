/*
 * Produces the bytes that take execution from one address to another, with no jump at all when the
 * gap is short enough to fill with a single no-op.
 */
#include "short_jump.h"

#include <cstring>

namespace skyshade {

namespace {

// The recommended multi-byte no-ops of lengths 1 to 9.
constexpr std::uint8_t kNops[9][9] = {
    {0x90},
    {0x66, 0x90},
    {0x0F, 0x1F, 0x00},
    {0x0F, 0x1F, 0x40, 0x00},
    {0x0F, 0x1F, 0x44, 0x00, 0x00},
    {0x66, 0x0F, 0x1F, 0x44, 0x00, 0x00},
    {0x0F, 0x1F, 0x80, 0x00, 0x00, 0x00, 0x00},
    {0x0F, 0x1F, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x66, 0x0F, 0x1F, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00},
};

}  // namespace

JumpBytes EncodeShortestJump(std::uint32_t from, std::uint32_t to) {
    JumpBytes out{};
    // Unsigned subtraction wraps, so going from 0x1010 to 0x1000 gives 0xFFFFFFF0, which reads as
    // -16.
    const auto distance = static_cast<std::int32_t>(to - from);
    if (distance >= 1 && distance <= 9) {
        out.size = static_cast<std::size_t>(distance);
        std::memcpy(out.bytes, kNops[distance - 1], out.size);
    } else if (distance >= -128 && distance <= 127) {
        out.bytes[0] = 0xEB;
        out.bytes[1] = static_cast<std::uint8_t>(distance - 2);
        out.size = 2;
    } else {
        out.bytes[0] = 0xE9;
        // The displacement counts from the end of the five-byte instruction: a distance of 0x100
        // is stored as 0xFB.
        const std::int32_t rel = distance - 5;
        std::memcpy(out.bytes + 1, &rel, 4);
        out.size = 5;
    }
    return out;
}

}  // namespace skyshade
