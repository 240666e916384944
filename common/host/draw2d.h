// The host's 2D primitives.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::draw2d {

constexpr Addr kFillRect = 0x727B60;

// Fills the rectangle between the two corners (pixels, y down), whichever corner comes first.
inline void FillRect(const CRect& rect, const CRGBA& color) {
    Routine<void(__cdecl*)(const CRect*, const CRGBA*)>(kFillRect)(&rect, &color);
}

}  // namespace host::draw2d
