// Screen size in pixels.
#pragma once
#include "memory.h"

namespace host::screen {

constexpr Addr kWidth = 0xC17044;
constexpr Addr kHeight = 0xC17048;

inline std::int32_t Width() { return Read<std::int32_t>(kWidth); }
inline std::int32_t Height() { return Read<std::int32_t>(kHeight); }

}  // namespace host::screen
