// What an editor frame draws, in order: filled rectangles, panel backgrounds, quadrilaterals,
// radar tiles and texts.
// The editors' logic fills it without the host; the plug-in replays it through the host's 2D
// routines. Fixed capacity: entries past it are dropped.
#pragma once
#include <cstdint>

#include "zones/core/zone_palette.h"

namespace mod_zones {

constexpr int kDrawListCapacity = 1024;
constexpr int kDrawTextSize = 240;

enum class DrawKind : std::uint8_t { kRect, kPanelBg, kQuad, kTile, kText };

// Text alignment as the host's printer takes it.
enum TextAlign : std::uint8_t { kAlignCentre = 0, kAlignLeft = 1 };

struct DrawLabel {
    float scaleX, scaleY;
    TextAlign align;
    char text[kDrawTextSize];
};

struct DrawCmd {
    DrawKind kind;
    ZoneColor color;
    float v[8];   // rect: x0, y0, x1, y1; quad: four points; tile: column, row, left, bottom, right, top
    int textIndex;
};

struct DrawList {
    DrawCmd cmds[kDrawListCapacity];
    int count = 0;
    DrawLabel texts[kDrawListCapacity / 4];
    int textCount = 0;

    void Clear() { count = textCount = 0; }
    void Rect(float x0, float y0, float x1, float y1, ZoneColor c);
    // A panel background: the panel picture when there is one (white, alpha c.a), else a fill in c.
    void PanelBg(float x0, float y0, float x1, float y1, ZoneColor c);
    // A frame of thickness t inside the rectangle's edges.
    void Frame(float x0, float y0, float x1, float y1, float t, ZoneColor c);
    void Quad(const float (&points)[8], ZoneColor c);
    void Tile(int column, int row, float left, float bottom, float right, float top);
    void Text(float x, float y, float scaleX, float scaleY, ZoneColor c, const char* text,
              TextAlign align = kAlignCentre);
};

}  // namespace mod_zones
