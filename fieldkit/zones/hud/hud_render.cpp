#include "hud_render.h"

#include <windows.h>

#include <algorithm>

#include "core/bar_images.h"
#include "core/bar_layout.h"
#include "core/panel_layout.h"
#include "hud_host_draw.h"
#include "hud_textures.h"

namespace mod_zones {

namespace {

constexpr int kBoxPictureMax = 256;
constexpr int kPictureMax = 512;
constexpr ZoneColor kOpaqueWhite = {255, 255, 255, 255};

// Four borders of width `b` along the inside of `r`.
void FillInsideBorders(const HudRect& r, float b, ZoneColor color) {
    FillHudRect({r.left, r.top, r.right, r.top + b}, color);
    FillHudRect({r.left, r.bottom - b, r.right, r.bottom}, color);
    FillHudRect({r.left, r.top, r.left + b, r.bottom}, color);
    FillHudRect({r.right - b, r.top, r.right, r.bottom}, color);
}

// Real time for the bar animations: seconds modulo 60, and the 40 ms image step.
double BarSeconds() { return (GetTickCount() % 60000u) / 1000.0; }
std::uint32_t BarImageStep() { return GetTickCount() / 40u; }

void DrawFillArea(int barSlot, const ZoneHudCfg& cfg, float value, const CustomBarPlan& plan) {
    fk::pictures::CachedImgTex& fillPic = g_barFillCache[barSlot].picture;
    const bool patternPicture = cfg.fillPattern == kPatternCustomFill;
    if (cfg.barFillImage[0] && !patternPicture) {
        if (host::RwTexture* masked = EnsureMaskedFillTexture(g_barFillCache[barSlot], cfg.barFillImage, value,
                                                              std::clamp(cfg.barDir, 0, 3))) {
            DrawHudSprite(masked, plan.fillArea, plan.fillTint);
            return;
        }
    }
    // The procedural pattern; pattern 5 samples the fill picture when it loads.
    FillPicture fill;
    if (patternPicture && EnsureImgSlotTexture(fillPic, cfg.barFillImage, kBoxPictureMax, 0.0f, true) &&
        !fillPic.image.Empty())
        fill = {fillPic.image.pixels.get(), fillPic.image.width, fillPic.image.height};
    const CavityBarKey key = MakeCavityBarKey(cfg, value, BarImageStep(), fill);
    DrawHudSprite(EnsureCavityBarTexture(barSlot, key, fill), plan.fillArea, plan.fillTint);
}

void RenderCustomPngBar(int barSlot, const ZoneHudCfg& cfg, float value, float w, float h) {
    const CustomBarPlan plan = PlanCustomPngBar(cfg, value, w, h);
    host::RwTexture* picture = EnsureImgSlotTexture(g_barBgCache[barSlot], cfg.barImage, kBoxPictureMax, 0.0f, true);
    if (!picture) {
        FillHudRect(plan.barRect, plan.trackColor);
        DrawFillArea(barSlot, cfg, value, plan);
    } else if (cfg.fillMode == 2) {  // "BOX FRONT": the fill over the picture
        DrawHudSprite(picture, plan.barRect, plan.pictureTint);
        DrawFillArea(barSlot, cfg, value, plan);
    } else {  // the fill behind the picture, showing through its transparent inner area
        DrawFillArea(barSlot, cfg, value, plan);
        DrawHudSprite(picture, plan.barRect, plan.pictureTint);
    }
    const bool fillPicture = cfg.barFillImage[0] && g_barFillCache[barSlot].picture.texture;
    if (!fillPicture) FillHudRects(plan.borders);
}

}  // namespace

void RenderZoneTextLayer(int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx,
                         float dy) {
    if (zoneType < 0 || zoneType >= kZoneTypeCount) return;
    const TextLayerPlan plan = PlanTextLayer(cfg, preview, w, h, alpha, dx, dy);
    if (plan.box) {
        host::RwTexture* picture = EnsureImgSlotTexture(g_textBoxCache[zoneType], cfg.boxImage, kBoxPictureMax, 0.0f,
                                                        false);
        if (picture)
            DrawHudSprite(picture, plan.boxRect, plan.boxPictureTint);
        else
            FillHudRect(plan.boxRect, plan.boxColor);
        FillHudRects(plan.borders);
    }
    if (plan.text) PrintHudText(plan.style, plan.textX, plan.textY, plan.title);
}

void RenderZoneImageLayer(int zoneType, int slot, const HudImgSlot& img, float w, float h, bool selected) {
    if (zoneType < 0 || zoneType >= kZoneTypeCount || slot < 0 || slot > 1) return;
    const ImageLayerPlan plan = PlanImageLayer(img, w, h);
    if (selected) FillHudRect(plan.rect, {52, 42, 78, 150});
    if (img.name[0] && plan.drawn) {
        host::RwTexture* texture = EnsureImgSlotTexture(g_imgTexCache[zoneType][slot], img.name, kPictureMax,
                                                        img.rotation, false);
        DrawHudSprite(texture, plan.rect, plan.tint);
    }
    if (selected) FillInsideBorders(plan.rect, 1.5f, {170, 140, 235, 210});
}

void RenderZoneBarLayer(int barSlot, const ZoneHudCfg& cfg, bool, float value, float w, float h) {
    if (!cfg.barOn || barSlot < 0 || barSlot >= kBarSlots) return;
    value = value > 0 ? (value < 1 ? value : 1) : 0;
    switch (cfg.barStyle) {
        case kStyleClassic:
        case kStyleSegments:
        case kStyleGlass:
            FillHudRects(PlanFlatBar(cfg, value, w, h, BarSeconds()));
            break;
        case kStyleCustomPng:
            RenderCustomPngBar(barSlot, cfg, value, w, h);
            break;
        default: {
            const BarGeometry g = ComputeBarGeometry(cfg, value, w, h);
            DrawHudSprite(EnsureGeoBarTexture(barSlot, MakeGeoBarKey(cfg, value, BarImageStep())), g.rect,
                          kOpaqueWhite);
            break;
        }
    }
    const PercentLabel label = PlanPercentLabel(cfg, value, w, h);
    if (label.shown) PrintHudText(label.style, label.x, label.y, label.text);
}

}  // namespace mod_zones
