// The 107-byte G-key state block: mouse buttons 1-20 at bytes 0-19, keyboard G-keys G1-G29 in the
// modes M1-M3 from byte 20. Every index comes from the vendor's SDK or from stored bindings, so
// each one is checked against the block before it is used.
#pragma once
#include <cstdint>

namespace pointerinput {

constexpr int kGKeyBlockSize = 107;
constexpr int kMouseButtonCount = 20;
constexpr int kFirstExtraButton = 6;
constexpr int kGKeyCount = 29;
constexpr int kModeCount = 3;

struct GKeyBlock {
    std::uint8_t bytes[kGKeyBlockSize];
};

// Byte of mouse button n (1-20), or -1 outside that range.
int MouseButtonIndex(int button);
// Byte of G-key g (1-29) in mode m (1-3), or -1 outside those ranges.
int GKeyIndex(int mode, int gkey);

// One SDK callback event: bits 7-0 key index, bit 8 down, bits 10-9 mode, bit 11 mouse button.
// Events naming a key outside the block are ignored.
void ApplySdkEvent(GKeyBlock& accumulator, std::uint32_t event);

// A key went down this frame: new byte 1, old byte 0.
bool JustPressed(const GKeyBlock& now, const GKeyBlock& before, int index);

// Any extra mouse button (6-20) or keyboard G-key byte set.
bool AnyExtraKeyDown(const GKeyBlock& block);

}  // namespace pointerinput
