// Live typing into a HUD text: one frame of key presses, each counted once per press.
#pragma once

#include <cstdint>

#include "editor_input.h"

namespace mod_zones {

constexpr int kTypedTextMax = 95;
constexpr std::uint32_t kCaretBlinkMs = 420;

// The caret shown after a text being typed: "|" and " " in turn, each for 420 ms of real time.
const char* TypingCaret(std::uint32_t tickMs);

// Returns false when Enter or Escape ended typing this frame (the text stays as typed).
bool ProcessLiveTextTyping(char* text, const EditorInput& in, unsigned char (&prevTypeKeys)[256]);

}  // namespace mod_zones
