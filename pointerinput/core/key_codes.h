// The plug-in's control key codes (upper 16 bits 0x4C47): extra mouse buttons 6-20 (bit 15 set,
// button in bits 7-0) and keyboard G-keys (mode in bits 14-8, G-key in bits 7-0), and what the
// host's key tests and the controls menu make of them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gkey_block.h"

namespace pointerinput {

constexpr std::uint32_t kCodeTag = 0x4C47;
constexpr std::uint32_t kMouseButtonBit = 0x8000;
constexpr std::uint32_t kHostNoKey = 1056;

constexpr std::uint32_t MouseButtonCode(int button) {
    return (kCodeTag << 16) | kMouseButtonBit | static_cast<std::uint32_t>(button);
}
constexpr std::uint32_t GKeyCode(int mode, int gkey) {
    return (kCodeTag << 16) | (static_cast<std::uint32_t>(mode) << 8) | static_cast<std::uint32_t>(gkey);
}

enum class CodeKind { Host, MouseButton, GKey };

struct DecodedCode {
    CodeKind kind;
    int index;  // byte of the G-key block, -1 when the code names no key of the block
    int number; // button number or G-key number
    int mode;   // G-key mode
};

DecodedCode DecodeCode(std::uint32_t code);

// Answers of the extended key tests for the plug-in's codes. Host codes, and plug-in codes that
// name no key of the block (button outside 1-20, G-key outside 1-29, mode outside 1-3), give false.
bool CodeIsPressed(std::uint32_t code, const GKeyBlock& now);
bool CodeIsReleased(std::uint32_t code, const GKeyBlock& now);
bool CodeIsGKeyDown(std::uint32_t code, const GKeyBlock& now);

// Key redefinition: the first extra mouse button (6-20) that went down this frame, or 0.
std::uint32_t NewExtraButtonCode(const GKeyBlock& now, const GKeyBlock& before);
// The host's answer, or, when it found no key, the first G-key (M1-M3, G1-G29) that went down.
std::uint32_t RedefinitionCode(std::uint32_t hostCode, const GKeyBlock& now, const GKeyBlock& before);

// "MOUSE BTN %d" or "G%d/M%d" into `out`; false (and nothing written) for other codes.
bool FormatCodeName(std::uint32_t code, char* out, std::size_t size);

}  // namespace pointerinput
