// The shortest x86 jump from one address to another: a distance of 1 to 9 bytes becomes the
// standard multi-byte no-op of that length, -128..127 a two-byte EB jump, anything else E9 rel32.
#pragma once
#include <cstddef>
#include <cstdint>

namespace skyshade {

struct JumpBytes {
    std::uint8_t bytes[9];
    std::size_t size;
};

JumpBytes EncodeShortestJump(std::uint32_t from, std::uint32_t to);

}  // namespace skyshade
