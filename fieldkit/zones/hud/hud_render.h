// The layers of a zone panel drawn through the host's 2D routines; the runtime draws the current
// zone's panel with them, the HUD editor its preview.
#pragma once
#include "core/hud_config_model.h"

namespace mod_zones {

// Box and title; `alpha`, `dx`, `dy` from the panel's entry animation.
void RenderZoneTextLayer(int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx,
                         float dy);

// One picture (slot 0 or 1); `selected` adds the editor's selection frame.
void RenderZoneImageLayer(int zoneType, int slot, const HudImgSlot& img, float w, float h, bool selected);

// One bar (slot 0..5) showing `value` (0..1).
void RenderZoneBarLayer(int barSlot, const ZoneHudCfg& cfg, bool preview, float value, float w, float h);

}  // namespace mod_zones
