// What the zone HUD draws, as plain values: filled rectangles, textured rectangles and text
// with its printer state. The host side hands these to the host's 2D routines.
#pragma once
#include "zones/core/zone_palette.h"

namespace mod_zones {

// Pixels, y down.
struct HudRect {
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

struct FilledRect {
    HudRect rect;
    ZoneColor color;
};

// A fixed list of filled rectangles in drawing order.
template <int N>
struct RectList {
    FilledRect items[N];
    int count = 0;
    void Add(const HudRect& rect, ZoneColor color) {
        if (count < N) items[count++] = {rect, color};
    }
};

struct HudTextStyle {
    int font;           // host font style 0..3
    int alignment;      // 0 centre, 1 left, 2 right
    int dropShadow;
    int outline;
    ZoneColor edgeColor;  // shadow and outline colour
    float scaleX, scaleY;
    ZoneColor color;
};

inline ZoneColor WithAlpha(ZoneColor c, int alpha) {
    return {c.r, c.g, c.b, static_cast<unsigned char>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha))};
}

// Tint for a picture: palette white (9) leaves the picture's own colours.
ZoneColor PictureTint(int paletteIndex, int alpha);

}  // namespace mod_zones
