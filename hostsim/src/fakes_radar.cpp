// Fakes of the host's radar, map tiles and texture dictionary streaming.
#include <cstdio>
#include <cstring>

#include "common/host/radar.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/radar.h"
#include "hostsim/record.h"

namespace hostsim {

namespace {

RadarHost g_radar;
// Slot of tile 0. Tile 143 gets slot 1143, so a slot number is easily told from a tile index.
constexpr int kFirstTileSlot = 1000;

// Only the low byte decides: 0x100 is recorded as false, 0x101 as true.
void __cdecl FakeOverlay(int flag) { g_radar.overlayFlags.push_back((flag & 0xFF) != 0); }

// Moves the point to the radar centre and scales by the range, with neither rotation nor clamping.
// With a range of 200, a point 100 units from the centre along x gives 0.5. The range must not be
// zero.
void __cdecl FakeWorldToRadar(host::CVector2D* out, const host::CVector2D* in) {
    out->x = (in->x - g_radar.centreX) / g_radar.range;
    out->y = (in->y - g_radar.centreY) / g_radar.range;
}

void __cdecl FakeRadarToScreen(host::CVector2D* out, const host::CVector2D* in) {
    out->x = g_radar.originX + in->x * g_radar.radius;
    // Subtracted because screen y grows downwards while radar y grows upwards: y = 1 lands one
    // radius above the origin.
    out->y = g_radar.originY - in->y * g_radar.radius;
}

void __cdecl FakeFillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          const host::CRGBA* color) {
    // The corners keep the order in which they were passed, and the colour is copied, so the
    // caller's object may go away.
    g_radar.quads.push_back({{x1, y1, x2, y2, x3, y3, x4, y4}, *color});
}

void __cdecl FakeDrawMapTile(int column, int row, host::CRect rect) { g_radar.tiles.push_back({column, row, rect}); }

int __cdecl FakeFindTxdSlot(const char* name) {
    int index = -1;
    // A missing number, an index outside 0 to 143 or tiles being switched off gives -1. Text after
    // the number is ignored, so both "radar12" and "radar12x" give slot 1012.
    if (!g_radar.tilesAvailable || std::sscanf(name, "radar%d", &index) != 1 || index < 0 || index > 143) return -1;
    return kFirstTileSlot + index;
}

// Requests are only counted. Whether a tile can be found depends on tilesAvailable alone.
void __cdecl FakeRequestStreaming(int, int) { ++g_radar.requests; }
void __cdecl FakeLoadAllRequested(int) { ++g_radar.loadAllCalls; }
// A matched add and remove bring the slot's count back to its starting value, so a leftover shows
// an unbalanced reference.
void __cdecl FakeAddTxdRef(int slot) { ++g_radar.txdRefs[slot]; }
void __cdecl FakeRemoveTxdRef(int slot) { --g_radar.txdRefs[slot]; }

template <class Fn>
void Jump(Addr entry, Fn fn) {
    PlaceJump(entry, reinterpret_cast<const void*>(fn));
}

void LayOutRadar() {
    g_radar = RadarHost{};
    namespace r = host::radar;
    Jump(r::kOverlayRoutine, &FakeOverlay);
    // Both call sites target the host routine's address, not the fake. They reach FakeOverlay
    // through the jump placed at that entry just above.
    PlaceCall(layout::kMiniRadarOverlayCall, r::kOverlayRoutine);
    PlaceCall(layout::kMapOverlayCall, r::kOverlayRoutine);
    Jump(r::kWorldToRadar, &FakeWorldToRadar);
    Jump(r::kRadarToScreen, &FakeRadarToScreen);
    Jump(r::kFillQuad, &FakeFillQuad);
    Jump(r::kDrawMapTile, &FakeDrawMapTile);
    Jump(r::kFindTxdSlot, &FakeFindTxdSlot);
    Jump(r::kRequestStreaming, &FakeRequestStreaming);
    Jump(r::kLoadAllRequested, &FakeLoadAllRequested);
    Jump(r::kAddTxdRef, &FakeAddTxdRef);
    Jump(r::kRemoveTxdRef, &FakeRemoveTxdRef);
}

LayoutRegistrar g_radarLayout(40, &LayOutRadar);

}  // namespace

RadarHost& Radar() { return g_radar; }

// Runs whatever the call site currently holds. With the layout untouched, the flag 0 is recorded
// as false; the menu map passes 1, recorded as true.
void RunMiniRadarOverlay() { RunSite<void(__cdecl*)(int)>(layout::kMiniRadarOverlayCall, 0); }
void RunMenuMapOverlay() { RunSite<void(__cdecl*)(int)>(layout::kMapOverlayCall, 1); }
// Five bytes is the length of an x86 near call: one opcode byte and a four-byte displacement.
void RemoveMapOverlayCall() { FillHost(layout::kMapOverlayCall, kInt3, 5); }

}  // namespace hostsim
