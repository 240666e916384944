// The host's text printer and its state setters (pixel coordinates, markup "~n~", "~w~", ...).
#pragma once
#include "memory.h"
#include "types.h"

namespace host::text {

// Thin wrappers that call the host's text routines at fixed addresses, which hold only for the
// executable build they belong to. Nothing is stored on this side: each setter hands its value
// straight to the host, and Print carries only a position and a string, so the look has to be set
// beforehand.
constexpr Addr kSetScale = 0x719380;
constexpr Addr kSetColor = 0x719430;
constexpr Addr kSetFontStyle = 0x719490;
constexpr Addr kSetWrapX = 0x7194D0;
constexpr Addr kSetCentreSize = 0x7194E0;
constexpr Addr kSetDropColor = 0x719510;
constexpr Addr kSetDropShadow = 0x719570;
constexpr Addr kSetOutline = 0x719590;
constexpr Addr kSetProportional = 0x7195B0;
constexpr Addr kSetBackground = 0x7195C0;
constexpr Addr kSetJustify = 0x719600;
constexpr Addr kSetAlignment = 0x719610;
constexpr Addr kPrintString = 0x71A700;
constexpr Addr kDrawQueued = 0x71A210;

inline void SetScale(float x, float y) { Routine<void(__cdecl*)(float, float)>(kSetScale)(x, y); }
// The colour travels by value as four bytes in one stack slot, r in the lowest byte.
inline void SetColor(CRGBA c) { Routine<void(__cdecl*)(CRGBA)>(kSetColor)(c); }
inline void SetFontStyle(int style) { Routine<void(__cdecl*)(int)>(kSetFontStyle)(style); }
inline void SetWrapX(float x) { Routine<void(__cdecl*)(float)>(kSetWrapX)(x); }
inline void SetCentreSize(float size) { Routine<void(__cdecl*)(float)>(kSetCentreSize)(size); }
inline void SetDropColor(CRGBA c) { Routine<void(__cdecl*)(CRGBA)>(kSetDropColor)(c); }
inline void SetDropShadow(int offset) { Routine<void(__cdecl*)(int)>(kSetDropShadow)(offset); }
inline void SetOutline(int size) { Routine<void(__cdecl*)(int)>(kSetOutline)(size); }
// The host routine takes an int, so the bool widens to exactly 0 or 1.
inline void SetProportional(bool on) { Routine<void(__cdecl*)(int)>(kSetProportional)(on); }
inline void SetBackground(bool on, bool proportional) {
    Routine<void(__cdecl*)(int, int)>(kSetBackground)(on, proportional);
}
inline void SetJustify(bool on) { Routine<void(__cdecl*)(int)>(kSetJustify)(on); }
// 0 centre, 1 left, 2 right.
inline void SetAlignment(int alignment) { Routine<void(__cdecl*)(int)>(kSetAlignment)(alignment); }
// No length is passed, so the text must be zero-terminated.
inline void Print(float x, float y, const char* text) {
    Routine<void(__cdecl*)(float, float, const char*)>(kPrintString)(x, y, text);
}
// Returns nothing, so callers cannot tell whether anything was drawn.
inline void DrawQueued() { Routine<void(__cdecl*)()>(kDrawQueued)(); }

}  // namespace host::text
