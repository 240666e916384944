/*
 * Maps buttons and G-keys to bytes of one flat block, stores SDK events there and compares blocks
 * between frames. An index of -1 means no such key, and the event and press checks both turn it
 * away.
 */
#include "gkey_block.h"

namespace pointerinput {

int MouseButtonIndex(int button) {
    return button >= 1 && button <= kMouseButtonCount ? button - 1 : -1;
}

int GKeyIndex(int mode, int gkey) {
    if (mode < 1 || mode > kModeCount || gkey < 1 || gkey > kGKeyCount) return -1;
    // G1 in mode 2 is 20 + 29 * 1 + 0 = 49; G29 in mode 3 is 106, the last byte.
    return kMouseButtonCount + kGKeyCount * (mode - 1) + (gkey - 1);
}

void ApplySdkEvent(GKeyBlock& accumulator, std::uint32_t event) {
    const int key = static_cast<int>(event & 0xFF);
    const std::uint8_t down = (event >> 8) & 1;
    const bool mouseButton = (event >> 11) & 1;
    const int mode = static_cast<int>((event >> 9) & 3);
    // Mode bits are ignored for mouse buttons.
    const int index = mouseButton ? MouseButtonIndex(key) : GKeyIndex(mode, key);
    if (index >= 0) accumulator.bytes[index] = down;
}

bool JustPressed(const GKeyBlock& now, const GKeyBlock& before, int index) {
    return index >= 0 && index < kGKeyBlockSize && now.bytes[index] == 1 && before.bytes[index] == 0;
}

bool AnyExtraKeyDown(const GKeyBlock& block) {
    for (int i = MouseButtonIndex(kFirstExtraButton); i < kGKeyBlockSize; ++i) {
        if (block.bytes[i]) return true;
    }
    return false;
}

}  // namespace pointerinput
