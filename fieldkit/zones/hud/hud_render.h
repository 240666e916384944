// The zone panel's layers drawn through the host's 2D routines, with textures from the HUD's
// caches; the runtime draws the current zone's panel with them, the HUD editor its preview.
#pragma once
#include "core/hud_config_model.h"
#include "core/panel_canvas.h"

namespace mod_zones {

// The host canvas: filled rectangles (0x727B60), textured sprites (0x728350) and the text printer.
HudCanvas& HostHudCanvas();

void RenderZoneTextLayer(int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx,
                         float dy, const char* typingCaret = nullptr);
void RenderZoneImageLayer(int zoneType, int slot, const HudImgSlot& img, float w, float h, bool selected);
void RenderZoneBarLayer(int barSlot, const ZoneHudCfg& cfg, bool preview, float value, float w, float h);

}  // namespace mod_zones
