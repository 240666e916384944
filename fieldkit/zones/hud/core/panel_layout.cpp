/*
 * Computes where and how the text and pictures of a panel appear, without drawing anything.
 * Positions and picture sizes are fractions of the screen, while text and box sizes are given for
 * a 720-pixel-high screen and scaled by height / 720. The entry animation yields an opacity factor
 * and an offset, which PlanTextLayer applies to box and title together. The plans start out with
 * nothing to draw, so an early return means an empty layer.
 */
#include "panel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mod_zones {

namespace {

constexpr float kPi = 3.14159265358979f;
// Eleven characters, which at 10.2 units each is the 112.2 that ComputeTextBounds uses for an
// empty title; change the two together.
constexpr const char* kSampleTitle = "SAMPLE TEXT";

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Rounds to nearest, halves away from zero: 0.5 of 255 is 127.5 and gives 128.
int RoundAlpha(float alpha, int base) { return std::clamp(int(std::lround(alpha * base)), 0, 255); }

}  // namespace

ZoneColor PictureTint(int paletteIndex, int alpha) {
    // White bypasses the palette and gives full 255 in each channel, whatever the palette holds
    // for that index.
    const ZoneColor c = paletteIndex == kWhite ? ZoneColor{255, 255, 255, 255} : PaletteColor(paletteIndex);
    return WithAlpha(c, alpha);
}

void ComputeHudAnimOffset(int anim, float t, float s, float& alpha, float& dx, float& dy) {
    // These are the resting values; an animation number without a case leaves the text opaque and
    // in place.
    alpha = 1;
    dx = 0;
    dy = 0;
    switch (anim) {
        case kEntryFadeIn:
            alpha = Clamp01(t / 0.45f);
            break;
        case kEntrySlideTop:
        case kEntrySlideLeft: {
            const float p = Clamp01(t / 0.45f);
            // Quadratic ease-out, fast at first and slowing to a stop. At t = 0.225, p is 0.5 and
            // e is 0.75, so with s = 1 the title is 12 pixels above its place at 75 % opacity.
            const float e = 1 - (1 - p) * (1 - p);
            alpha = e;
            if (anim == kEntrySlideTop)
                dy = -(1 - e) * 48 * s;
            else
                dx = -(1 - e) * 72 * s;
            break;
        }
        case kEntryZoomPop: {
            const float q = Clamp01(t / 0.35f);
            alpha = q;
            // Half a sine wave: the text rises 8 * s pixels by the middle of the 0.35 seconds and
            // is back in place at the end. Its size does not change.
            dy = -8 * s * std::sin(kPi * q);
            break;
        }
        case kEntryPulseAlert:
            // Swings between 0.65 and 1.0 for as long as the panel is shown, starting at 0.825.
            alpha = 0.65f + 0.35f * (0.5f + 0.5f * std::sin(5 * t));
            break;
        case kEntryShake:
            // The two axes use different frequencies, so the text does not move back and forth
            // along one line. There is no end time.
            dx = 2.4f * s * std::sin(42 * t);
            dy = 1.5f * s * std::cos(37 * t);
            break;
        case kEntryFloat:
            dy = 5.5f * s * std::sin(2.8f * t);
            break;
        default:
            break;
    }
}

void ComputeTextBounds(const ZoneHudCfg& cfg, float w, float h, float& x, float& y, float& boxW, float& boxH) {
    const float s = h / 720.0f;
    const std::size_t length = strnlen(cfg.title, sizeof cfg.title);
    // The width is estimated at 10.2 units per byte of the title, not measured from the font.
    const float tw = length ? 10.2f * length : 112.2f;
    const float z = s * cfg.textSize;
    const int padX = std::clamp(cfg.boxPadX, 0, 120);
    const int padY = std::clamp(cfg.boxPadY, 0, 80);
    // With h = 720, text size 1, ten characters and a padding of 20, the width is 40 + 102 + 20 =
    // 162 pixels. The minimums keep a short title from shrinking the box below 110 x 24 at that
    // height.
    boxW = std::max(2 * s * padX + tw * z + 20 * s, 110 * s);
    boxH = std::max(25 * z + 2 * s * padY, 24 * s);
    x = w * cfg.textX;
    y = h * cfg.textY;
}

TextLayerPlan PlanTextLayer(const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx, float dy) {
    TextLayerPlan plan;
    if (!cfg.textOn) return plan;
    const bool hasTitle = strnlen(cfg.title, sizeof cfg.title) > 0;
    if (!hasTitle && !preview) return plan;
    const float s = h / 720.0f;
    const float z = s * cfg.textSize;
    float ax, ay, boxW, boxH;
    ComputeTextBounds(cfg, w, h, ax, ay, boxW, boxH);
    const float x = ax + dx, y = ay + dy;

    if (cfg.boxOn && cfg.boxAlpha > 0) {
        const int boxAlpha = RoundAlpha(alpha, cfg.boxAlpha);
        // The anchor is the centre of the box, so padding grows it equally on both sides.
        plan.boxRect = {x - boxW / 2, y - boxH / 2, x + boxW / 2, y + boxH / 2};
        plan.box = boxW >= 0.5f && boxH >= 0.5f;
        plan.boxColor = WithAlpha(PaletteColor(cfg.boxColor), boxAlpha);
        plan.boxPictureTint = PictureTint(cfg.boxColor, boxAlpha);
        if (plan.box && cfg.boxBorder) {
            // The border is a little more opaque than the box, capped at 230: a box alpha of 150
            // gives 195, and 200 gives 230.
            const ZoneColor white = {255, 255, 255, static_cast<unsigned char>(std::min(boxAlpha + 45, 230))};
            const HudRect& r = plan.boxRect;
            constexpr float t = 1.8f;
            plan.borders.Add({r.left, r.top, r.right, r.top + t}, white);
            plan.borders.Add({r.left, r.bottom - t, r.right, r.bottom}, white);
            plan.borders.Add({r.left, r.top, r.left + t, r.bottom}, white);
            plan.borders.Add({r.right - t, r.top, r.right, r.bottom}, white);
        }
    }

    const int textAlpha = RoundAlpha(alpha, cfg.textAlpha);
    // Checked after the box is planned, so fully transparent text still leaves its box.
    if (textAlpha == 0) return plan;
    plan.text = true;
    // Points into `cfg` when there is a title, so the plan must not outlive the configuration it
    // was made from.
    plan.title = hasTitle ? cfg.title : kSampleTitle;
    const int align = std::clamp(cfg.textAlign, 0, 2);
    // 1 starts at the left edge and 2 ends at the right edge, both inset by 10 * s, half of the 20
    // * s that ComputeTextBounds adds to the width; 0 stays on the anchor.
    plan.textX = align == 1 ? x - boxW / 2 + 10 * s : (align == 2 ? x + boxW / 2 - 10 * s : x);
    plan.textY = y - 10 * z;
    plan.style.font = std::clamp(cfg.textFont, 0, 3);
    plan.style.alignment = align;
    plan.style.dropShadow = std::clamp(cfg.textShadow, 0, 2);
    plan.style.outline = std::clamp(cfg.textOutline, 0, 2);
    // The edge fades along with the text at 220/255 of its alpha: 255 gives 220 and 128 gives 110.
    plan.style.edgeColor = {0, 0, 0, static_cast<unsigned char>(textAlpha * 220 / 255)};
    plan.style.scaleX = 0.46f * z;
    plan.style.scaleY = 0.95f * z;
    plan.style.color = WithAlpha(PaletteColor(cfg.textColor), textAlpha);
    return plan;
}

ImageLayerPlan PlanImageLayer(const HudImgSlot& slot, float w, float h) {
    ImageLayerPlan plan;
    const float rw = w * slot.w, rh = h * slot.h;
    const float cx = w * slot.x, cy = h * slot.y;
    // Slot positions are centres. On a 1280-pixel-wide screen, x = 0.5 and w = 0.25 give a
    // rectangle from 480 to 800.
    plan.rect = {cx - rw / 2, cy - rh / 2, cx + rw / 2, cy + rh / 2};
    plan.drawn = rw >= 0.5f && rh >= 0.5f;
    plan.tint = PictureTint(slot.tint, std::clamp(slot.alpha, 20, 255));
    return plan;
}

}  // namespace mod_zones
