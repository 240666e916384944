/*
 * Unpacks key codes into block indexes, answers key tests from them, and builds codes for keys
 * that have just gone down. Codes without the tag are the host's own and get no answer here.
 */
#include "key_codes.h"

#include <cstdio>

namespace pointerinput {

DecodedCode DecodeCode(std::uint32_t code) {
    if ((code >> 16) != kCodeTag) return {CodeKind::Host, -1, 0, 0};
    const int number = static_cast<int>(code & 0xFF);
    if (code & kMouseButtonBit) {
        return {CodeKind::MouseButton, MouseButtonIndex(number), number, 0};
    }
    // 0x4C470203 gives mode 2 and G-key 3, hence index 20 + 29 + 2 = 51.
    const int mode = static_cast<int>((code >> 8) & 0x7F);
    return {CodeKind::GKey, GKeyIndex(mode, number), number, mode};
}

bool CodeIsPressed(std::uint32_t code, const GKeyBlock& now) {
    const DecodedCode c = DecodeCode(code);
    return c.kind == CodeKind::MouseButton && c.index >= 0 && now.bytes[c.index] != 0;
}

bool CodeIsReleased(std::uint32_t code, const GKeyBlock& now) {
    const DecodedCode c = DecodeCode(code);
    // A valid G-key code counts as released whatever its byte holds; its real state shows only
    // through CodeIsGKeyDown.
    if (c.kind == CodeKind::GKey) return c.index >= 0;
    return c.kind == CodeKind::MouseButton && c.index >= 0 && now.bytes[c.index] == 0;
}

bool CodeIsGKeyDown(std::uint32_t code, const GKeyBlock& now) {
    const DecodedCode c = DecodeCode(code);
    return c.kind == CodeKind::GKey && c.index >= 0 && now.bytes[c.index] != 0;
}

std::uint32_t NewExtraButtonCode(const GKeyBlock& now, const GKeyBlock& before) {
    // With several new presses in one frame the lowest button number wins.
    for (int button = kFirstExtraButton; button <= kMouseButtonCount; ++button) {
        if (JustPressed(now, before, MouseButtonIndex(button))) return MouseButtonCode(button);
    }
    return 0;
}

std::uint32_t RedefinitionCode(std::uint32_t hostCode, const GKeyBlock& now, const GKeyBlock& before) {
    // A key the host found takes precedence over any G-key.
    if (hostCode != kHostNoKey) return hostCode;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (int gkey = 1; gkey <= kGKeyCount; ++gkey) {
            // Modes are the outer loop, so G5 in M1 is found before G1 in M2.
            if (JustPressed(now, before, GKeyIndex(mode, gkey))) return GKeyCode(mode, gkey);
        }
    }
    return kHostNoKey;
}

bool FormatCodeName(std::uint32_t code, char* out, std::size_t size) {
    const DecodedCode c = DecodeCode(code);
    if (c.kind == CodeKind::Host || c.index < 0 || !out || size == 0) return false;
    if (c.kind == CodeKind::MouseButton) {
        // A name too long for the buffer is cut but still terminated, and the result is still
        // true.
        std::snprintf(out, size, "MOUSE BTN %d", c.number);
    } else {
        std::snprintf(out, size, "G%d/M%d", c.number, c.mode);
    }
    return true;
}

}  // namespace pointerinput
