// The first player pad: current button words and the per-action disable flags.
#pragma once
#include "memory.h"

namespace host::pad {

// Button words of the first pad's current state (int16 each).
constexpr Addr kButtonWords[] = {0xB73462, 0xB73464, 0xB73466, 0xB73474,
                                 0xB73476, 0xB73478, 0xB7347A, 0xB7347C};
constexpr int kButtonWordCount = sizeof kButtonWords / sizeof kButtonWords[0];

// Disable flags, one byte each (1 = disabled): enter car, duck, fire, fire with L1, cycle weapon,
// jump.
constexpr Addr kDisableFlags = 0xB73571;
constexpr int kDisableFlagCount = 6;

inline void ClearButtons() {
    for (Addr word : kButtonWords) At<std::int16_t>(word) = 0;
}

inline void SetActionsDisabled(bool disabled) {
    for (int i = 0; i < kDisableFlagCount; ++i) At<std::uint8_t>(kDisableFlags + i) = disabled ? 1 : 0;
}

}  // namespace host::pad
