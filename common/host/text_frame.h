// Drawing the text queued during the script-text pass of the frame.
#pragma once
#include "memory.h"

namespace host::text {

constexpr Addr kDrawFrameText = 0x719840;

inline void DrawFrameText() { Routine<void(__cdecl*)()>(kDrawFrameText)(); }

}  // namespace host::text
