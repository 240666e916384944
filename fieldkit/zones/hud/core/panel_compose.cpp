/*
 * Turns HUD settings and live values into an ordered series of drawing calls on a HudCanvas. For
 * each layer a planning function works out rectangles, colours and text, and the code here decides
 * what is drawn, in which order, and what replaces a picture that has no texture. Later calls land
 * on top of earlier ones, so the order of the calls is part of the result. ComposeZonePanel chains
 * the layers for a whole panel, and each layer can also be composed alone.
 */
#include "panel_compose.h"

#include <algorithm>
#include <cstdio>

#include "bar_layout.h"
#include "panel_layout.h"

namespace mod_zones {

namespace {

// Less than half a pixel on either side counts as nothing to draw; an inverted rectangle has a
// negative size and fails as well.
bool Visible(const HudRect& r) { return r.Width() >= 0.5f && r.Height() >= 0.5f; }

void FillVisible(HudCanvas& canvas, const HudRect& rect, ZoneColor color) {
    if (Visible(rect)) canvas.Fill(rect, color);
}

template <int N>
void FillAll(HudCanvas& canvas, const RectList<N>& list) {
    for (int i = 0; i < list.count; ++i) FillVisible(canvas, list.items[i].rect, list.items[i].color);
}

// Four borders of width `b` along the inside of `r`.
void FillInsideBorders(HudCanvas& canvas, const HudRect& r, float b, ZoneColor color) {
    // The horizontal strips span the full width and the vertical ones the full height, so each
    // corner is filled twice.
    FillVisible(canvas, {r.left, r.top, r.right, r.top + b}, color);
    FillVisible(canvas, {r.left, r.bottom - b, r.right, r.bottom}, color);
    FillVisible(canvas, {r.left, r.top, r.left + b, r.bottom}, color);
    FillVisible(canvas, {r.right - b, r.top, r.right, r.bottom}, color);
}

// The fill picture masked to the value, or else the procedural pattern; true when the fill
// picture was drawn. Pattern 5 ("CUSTOM FILL PNG") goes through the pattern so that its
// scrolling and the fill-area shape apply. Both images see the value in whole pixels.
bool ComposeFillArea(HudCanvas& canvas, int barSlot, const ZoneHudCfg& cfg, float value, const CustomBarPlan& plan) {
    // False also tells the caller to draw the plan's borders, so a fill area too small to see
    // still leaves a framed bar.
    if (!Visible(plan.fillArea)) return false;
    const int direction = std::clamp(cfg.barDir, 0, 3);
    // DrawMaskedFill comes last in the condition: it draws as a side effect, and its false result
    // (no texture) falls through to the pattern below.
    if (cfg.barFillImage[0] && cfg.fillPattern != kPatternCustomFill &&
        canvas.DrawMaskedFill(barSlot, cfg.barFillImage,
                              QuantiseBarValue(value, ImageFillPixels(direction, plan.fillArea, 0, 0)), direction,
                              plan.fillArea, plan.fillTint))
        return true;
    // Rounding the value to whole fill pixels keeps the image key unchanged while the bar moves by
    // less than a pixel, which saves repainting and uploading.
    const float fillPixels = ImageFillPixels(direction, plan.fillArea, kCavityImageWidth, kCavityImageHeight);
    canvas.DrawCavityBar(barSlot, cfg, QuantiseBarValue(value, fillPixels), canvas.BarImageStep(), plan.fillArea,
                         plan.fillTint);
    return false;
}

// Without a bar picture a flat track lies under the fill. With one, the fill lies behind it
// (showing through its transparent inner area) unless "BCAVM" puts the fill in front.
void ComposeCustomPngBar(HudCanvas& canvas, int barSlot, const ZoneHudCfg& cfg, float value, float w, float h) {
    const CustomBarPlan plan = PlanCustomPngBar(cfg, value, w, h);
    // Asked before anything is drawn, because the answer decides both the order and whether a
    // track is needed. A failed DrawPicture after the fill would be too late to put a track
    // beneath it.
    const bool picture = Visible(plan.barRect) && canvas.HasPicture(PictureLayer::kBarFrame, barSlot, cfg.barImage);
    bool fillPicture;
    if (!picture) {
        FillVisible(canvas, plan.barRect, plan.trackColor);
        fillPicture = ComposeFillArea(canvas, barSlot, cfg, value, plan);
    } else if (cfg.fillMode == 2) {
        canvas.DrawPicture(PictureLayer::kBarFrame, barSlot, cfg.barImage, 0.0f, plan.barRect, plan.pictureTint);
        fillPicture = ComposeFillArea(canvas, barSlot, cfg, value, plan);
    } else {
        fillPicture = ComposeFillArea(canvas, barSlot, cfg, value, plan);
        canvas.DrawPicture(PictureLayer::kBarFrame, barSlot, cfg.barImage, 0.0f, plan.barRect, plan.pictureTint);
    }
    // Borders go on last so that the fill cannot cover them; a fill picture that was drawn does
    // without them.
    if (!fillPicture) FillAll(canvas, plan.borders);
}

}  // namespace

void ComposeTextLayer(HudCanvas& canvas, int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h,
                      float alpha, float dx, float dy, const char* typingCaret) {
    // The zone type is also the index of the title box picture, so an unknown type draws nothing.
    if (zoneType < 0 || zoneType >= kZoneTypeCount) return;
    const TextLayerPlan plan = PlanTextLayer(cfg, preview, w, h, alpha, dx, dy);
    if (plan.box) {
        // The flat box is the fallback when the box picture has no texture. The borders below go
        // over either variant.
        if (!canvas.DrawPicture(PictureLayer::kTitleBox, zoneType, cfg.boxImage, 0.0f, plan.boxRect,
                                plan.boxPictureTint))
            FillVisible(canvas, plan.boxRect, plan.boxColor);
        FillAll(canvas, plan.borders);
    }
    if (!plan.text) return;
    if (!typingCaret) {
        canvas.Print(plan.style, plan.textX, plan.textY, plan.title);
        return;
    }
    // Room for a full title, a one-character caret and the terminator. The precision in the format
    // stops reading at kHudTextSize even if the title has no terminator. The text comes from
    // cfg.title and not plan.title, so the sample text never appears in front of the caret.
    char typed[kHudTextSize + 2];
    std::snprintf(typed, sizeof typed, "%.*s%s", kHudTextSize, cfg.title, typingCaret);
    canvas.Print(plan.style, plan.textX, plan.textY, typed);
}

void ComposeImageLayer(HudCanvas& canvas, int zoneType, int slot, const HudImgSlot& img, float w, float h,
                       bool selected) {
    // The slot limit keeps picture indices apart: slot 2 of type 0 would give index 2, which
    // belongs to slot 0 of type 1.
    if (zoneType < 0 || zoneType >= kZoneTypeCount || slot < 0 || slot > 1) return;
    const ImageLayerPlan plan = PlanImageLayer(img, w, h);
    // The selection is drawn around the planned rectangle and not the picture, so a slot without a
    // name or texture can still be seen in the editor.
    if (selected) FillVisible(canvas, plan.rect, {52, 42, 78, 150});
    if (img.name[0] && plan.drawn)
        canvas.DrawPicture(PictureLayer::kPicture, zoneType * 2 + slot, img.name, img.rotation, plan.rect, plan.tint);
    if (selected) FillInsideBorders(canvas, plan.rect, 1.5f, {170, 140, 235, 210});
}

void ComposeBarLayer(HudCanvas& canvas, int barSlot, const ZoneHudCfg& cfg, float value, float w, float h) {
    if (!cfg.barOn || barSlot < 0 || barSlot >= kBarSlotCount) return;
    // Written as comparisons so that a NaN ends up as 0; std::clamp would pass it on.
    value = value > 0 ? (value < 1 ? value : 1) : 0;
    switch (cfg.barStyle) {
        case kStyleClassic:
        case kStyleSegments:
        case kStyleGlass:
            // These styles are plain rectangles planned anew on each call, so they can use the
            // running seconds directly and need no cached image.
            FillAll(canvas, PlanFlatBar(cfg, value, w, h, canvas.BarSeconds()));
            break;
        case kStyleCustomPng:
            ComposeCustomPngBar(canvas, barSlot, cfg, value, w, h);
            break;
        // Any style number not listed above, including an unknown one, is painted as a procedural
        // image.
        default: {
            const BarGeometry geometry = ComputeBarGeometry(cfg, value, w, h);
            if (!Visible(geometry.rect)) break;
            const float shown = QuantiseBarValue(value, GeoFillPixels(cfg, geometry.rect));
            canvas.DrawGeoBar(barSlot, MakeGeoBarKey(cfg, shown, canvas.BarImageStep()), geometry.rect);
            break;
        }
    }
    // The label gets the unrounded value and follows every style, even when the bar itself was too
    // small to draw.
    const PercentLabel label = PlanPercentLabel(cfg, value, w, h);
    if (label.shown) canvas.Print(label.style, label.x, label.y, label.text);
}

void ComposeZonePanel(HudCanvas& canvas, const ZonePanelFrame& frame, const ZoneHudCfg& cfg, const ZoneHudCfg& ammo) {
    const int type = frame.zoneType;
    if (type < 0 || type >= kZoneTypeCount) return;
    const float w = float(frame.screenWidth), h = float(frame.screenHeight);
    float alpha, dx, dy;
    // The animation results go to the title layer alone; pictures and bars stay in place from the
    // first frame.
    ComputeHudAnimOffset(cfg.entryAnim, frame.secondsShown, frame.scale, alpha, dx, dy);
    // ComposeImageLayer does not look at `on`, so the switch has to be tested here.
    for (int slot = 0; slot < 2; ++slot)
        if (cfg.img[slot].on) ComposeImageLayer(canvas, type, slot, cfg.img[slot], w, h, false);
    if (frame.mainBar.shown) ComposeBarLayer(canvas, type, cfg, frame.mainBar.value, w, h);
    // Ammunition bars use slots 3..5, so type 2 draws its main bar in slot 2 and its ammunition
    // bar in slot 5 without sharing cached images.
    if (frame.ammoBar.shown) ComposeBarLayer(canvas, type + 3, ammo, frame.ammoBar.value, w, h);
    ComposeTextLayer(canvas, type, cfg, false, w, h, alpha, dx, dy);
}

}  // namespace mod_zones
