// The zone HUD's plain draw values handed to the host's 2D routines.
#pragma once
#include "common/host/types.h"
#include "zones/hud/core/hud_draw.h"

namespace mod_zones {

// Filled rectangle (host 0x727B60); nothing for a rectangle thinner than half a pixel.
void FillHudRect(const HudRect& rect, ZoneColor color);

// The texture stretched over the rectangle with a tint (host 2D sprite); nothing when the
// texture or its raster is missing or the rectangle is thinner than half a pixel.
void DrawHudSprite(host::RwTexture* texture, const HudRect& rect, ZoneColor tint);

// Sets the host's text state (no background, proportional, wrap and centre size 4000) and
// queues the text at (x, y).
void PrintHudText(const HudTextStyle& style, float x, float y, const char* text);

}  // namespace mod_zones
