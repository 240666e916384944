// Panel entry animation, title box and text, and picture rectangles of a zone panel.
#pragma once
#include "hud_config_model.h"
#include "hud_draw.h"

namespace mod_zones {

// Entry animation `anim` at `t` seconds after the panel appeared; `s` = screen height / 720.
// Applies to the text layer only.
void ComputeHudAnimOffset(int anim, float t, float s, float& alpha, float& dx, float& dy);

// Title anchor (pixels) and box size on a w x h screen.
void ComputeTextBounds(const ZoneHudCfg& cfg, float w, float h, float& x, float& y, float& boxW, float& boxH);

struct TextLayerPlan {
    bool box = false;           // the box (flat or picture) is drawn
    HudRect boxRect{};
    ZoneColor boxColor{};       // flat fill colour with the box alpha
    ZoneColor boxPictureTint{}; // tint when the box picture is drawn
    RectList<4> borders;        // drawn after the box
    bool text = false;
    const char* title = nullptr;
    float textX = 0, textY = 0;
    HudTextStyle style{};
};

// The title layer: nothing when "TXTON" is off; an empty title draws "SAMPLE TEXT" in the
// preview and nothing at run time. `alpha`, `dx`, `dy` come from the entry animation.
TextLayerPlan PlanTextLayer(const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx, float dy);

struct ImageLayerPlan {
    bool drawn = false;  // rectangle at least half a pixel on both sides
    HudRect rect{};
    ZoneColor tint{};
};

ImageLayerPlan PlanImageLayer(const HudImgSlot& slot, float w, float h);

}  // namespace mod_zones
