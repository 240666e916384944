// Live typing into a HUD text: one frame of key presses, each counted once per press.
#pragma once

#include "editor_input.h"

namespace mod_zones {

constexpr int kTypedTextMax = 95;

// Returns false when Enter or Escape ended typing this frame (the text stays as typed).
bool ProcessLiveTextTyping(char* text, const EditorInput& in, unsigned char (&prevTypeKeys)[256]);

}  // namespace mod_zones
