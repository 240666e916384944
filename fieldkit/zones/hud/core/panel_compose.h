// The layers of a zone panel composed onto a canvas: the runtime draws the current zone's panel
// with them, the HUD editor its preview.
#pragma once
#include "hud_config_model.h"
#include "panel_canvas.h"
#include "zones/core/zone_panel.h"

namespace mod_zones {

// Box and title; `alpha`, `dx`, `dy` from the panel's entry animation. While the title is being
// typed, `typingCaret` follows the typed text (an empty title shows the caret alone).
void ComposeTextLayer(HudCanvas& canvas, int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h,
                      float alpha, float dx, float dy, const char* typingCaret = nullptr);

// One picture (slot 0 or 1); `selected` adds the editor's selection frame.
void ComposeImageLayer(HudCanvas& canvas, int zoneType, int slot, const HudImgSlot& img, float w, float h,
                       bool selected);

// One bar (slot 0..5) showing `value` (clamped to 0..1); nothing when "BARON" is off.
void ComposeBarLayer(HudCanvas& canvas, int barSlot, const ZoneHudCfg& cfg, float value, float w, float h);

// The whole panel of `frame`: pictures, main bar, ammunition bar, then the title with the entry
// animation.
void ComposeZonePanel(HudCanvas& canvas, const ZonePanelFrame& frame, const ZoneHudCfg& cfg, const ZoneHudCfg& ammo);

}  // namespace mod_zones
