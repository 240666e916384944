// The host's radar: its territory overlay routine and the calls to it, the radar-space
// transforms, the quadrilateral fill and the radar map tiles with their texture dictionaries.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::radar {

// Territory overlay routine (argument: bool, set for the pause-menu map).
constexpr Addr kOverlayRoutine = 0x586650;
// Where the mini radar and the menu map call it: scanned for the first E8 to the routine.
constexpr Addr kMiniRadarScanStart = 0x586880;
constexpr Addr kMiniRadarScanEnd = 0x586AFC;
constexpr Addr kMapScanStart = 0x575130;
constexpr Addr kMapScanEnd = 0x575C2C;
constexpr Addr kMapFallbackScanStart = 0x586B00;
constexpr Addr kMapFallbackScanEnd = 0x586DFC;

constexpr Addr kWorldToRadar = 0x583530;   // (out point, in point)
constexpr Addr kRadarToScreen = 0x583480;  // (out point, in point)
constexpr Addr kFillQuad = 0x7285B0;       // (x1, y1, x2, y2, x3, y3, x4, y4, rgba*)
constexpr Addr kDrawMapTile = 0x586520;    // (column, row, rect by value: left, bottom, right, top)

// Texture dictionaries and streaming.
constexpr Addr kFindTxdSlot = 0x731850;       // (name) -> slot, negative when absent
constexpr Addr kRequestStreaming = 0x407100;  // (slot, flags)
constexpr Addr kLoadAllRequested = 0x40EA10;  // (0)
constexpr Addr kAddTxdRef = 0x731A00;         // (slot)
constexpr Addr kRemoveTxdRef = 0x731A70;      // (slot)
constexpr int kTileRequestFlags = 2;

inline void WorldToRadar(CVector2D& out, const CVector2D& in) {
    Routine<void(__cdecl*)(CVector2D*, const CVector2D*)>(kWorldToRadar)(&out, &in);
}
inline void RadarToScreen(CVector2D& out, const CVector2D& in) {
    Routine<void(__cdecl*)(CVector2D*, const CVector2D*)>(kRadarToScreen)(&out, &in);
}
inline void FillQuad(const float (&p)[8], const CRGBA& color) {
    Routine<void(__cdecl*)(float, float, float, float, float, float, float, float, const CRGBA*)>(kFillQuad)(
        p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], &color);
}
inline void DrawMapTile(int column, int row, CRect rect) {
    Routine<void(__cdecl*)(int, int, CRect)>(kDrawMapTile)(column, row, rect);
}
inline int FindTxdSlot(const char* name) { return Routine<int(__cdecl*)(const char*)>(kFindTxdSlot)(name); }
inline void RequestStreaming(int slot, int flags) {
    Routine<void(__cdecl*)(int, int)>(kRequestStreaming)(slot, flags);
}
inline void LoadAllRequested() { Routine<void(__cdecl*)(int)>(kLoadAllRequested)(0); }
inline void AddTxdRef(int slot) { Routine<void(__cdecl*)(int)>(kAddTxdRef)(slot); }
inline void RemoveTxdRef(int slot) { Routine<void(__cdecl*)(int)>(kRemoveTxdRef)(slot); }

}  // namespace host::radar
