// Bar geometry: the bar rectangle, the rectangles of the flat styles (0 "GTA CLASSIC",
// 1 "GTA V SEG", 2 "MODERN GLASS") with their colour animation and sheen, the frame of the
// custom-picture style and the percentage label.
#pragma once
#include "hud_config_model.h"
#include "hud_draw.h"

namespace mod_zones {

struct BarGeometry {
    HudRect rect;   // the bar rectangle
    float s;        // screen height / 720
    float border;   // "BBRD" x s pixels
    float value;    // 0..1
};

BarGeometry ComputeBarGeometry(const ZoneHudCfg& cfg, float value, float w, float h);

// Colour 1 after the flat styles' colour animation ("PULSE GLOW", "HEARTBEAT") at t seconds.
ZoneColor AnimatedBarColor(const ZoneHudCfg& cfg, double t);

// Fill rectangle for `value` along direction 0..3.
HudRect FillRectFor(const HudRect& bar, float value, int direction);

using FlatBarRects = RectList<40>;

// The rectangles of a flat style in drawing order; `t` is real seconds modulo 60.
FlatBarRects PlanFlatBar(const ZoneHudCfg& cfg, float value, float w, float h, double t);

struct CustomBarPlan {
    HudRect barRect;
    HudRect fillArea;         // (BCX1, BCY1) .. (BCX2, BCY2) of the bar rectangle
    ZoneColor pictureTint;    // the bar picture, white with "BBGA" (255 when 0)
    ZoneColor trackColor;     // drawn when there is no bar picture
    ZoneColor fillTint;       // the fill picture or the procedural fill, white with full alpha
    RectList<4> borders;      // black frame; only used without a fill picture above 10 %
};

CustomBarPlan PlanCustomPngBar(const ZoneHudCfg& cfg, float value, float w, float h);

struct PercentLabel {
    bool shown = false;
    char text[8] = {};
    float x = 0, y = 0;
    HudTextStyle style{};
};

PercentLabel PlanPercentLabel(const ZoneHudCfg& cfg, float value, float w, float h);

}  // namespace mod_zones
