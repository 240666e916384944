/*
 * Passes the HUD's rectangles, sprites and text styles on to the host's 2D routines after
 * converting colours and corner order. Rectangles and sprites go through a size check before any
 * host draw call; text goes through none.
 */
#include "zones/host_view/hud_draw.h"

#include "common/host/draw2d.h"
#include "common/host/renderware.h"
#include "common/host/text.h"
#include "common/probes.h"

namespace mod_zones {

namespace {

host::CRGBA ToHost(ZoneColor c) { return {c.r, c.g, c.b, c.a}; }

// Both sides must reach half a pixel. A NaN size fails the comparison and is not drawn.
bool Visible(const HudRect& r) { return r.Width() >= 0.5f && r.Height() >= 0.5f; }

// {left, bottom, right, top}: the host's corner order, upright for sprites.
host::CRect ToHost(const HudRect& r) { return {r.left, r.bottom, r.right, r.top}; }

constexpr float kNoWrap = 4000.0f;

}  // namespace

void FillHudRect(const HudRect& rect, ZoneColor color) {
    if (!Visible(rect)) return;
    host::draw2d::FillRect(ToHost(rect), ToHost(color));
}

void DrawHudSprite(host::RwTexture* texture, const HudRect& rect, ZoneColor tint) {
    // The order of the tests matters: the texture pointer is probed before its raster is read
    // through it, and the raster is probed before drawing.
    if (!fk::IsPlausiblePtr(texture) || !fk::IsPlausiblePtr(host::rw::TextureRaster(texture)) || !Visible(rect)) return;
    host::sprite2d::Sprite2d sprite{texture};
    host::sprite2d::Draw(sprite, ToHost(rect), ToHost(tint));
}

void PrintHudText(const HudTextStyle& style, float x, float y, const char* text) {
    namespace t = host::text;
    t::SetBackground(false, false);
    t::SetProportional(true);
    t::SetFontStyle(style.font);
    t::SetAlignment(style.alignment);
    t::SetWrapX(kNoWrap);
    t::SetCentreSize(kNoWrap);
    t::SetDropShadow(style.dropShadow);
    t::SetOutline(style.outline);
    t::SetDropColor(ToHost(style.edgeColor));
    t::SetScale(style.scaleX, style.scaleY);
    t::SetColor(ToHost(style.color));
    t::Print(x, y, text);
}

}  // namespace mod_zones
