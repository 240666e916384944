/*
 * Reduces a bar's configuration, value and clock step to what its picture depends on, so that
 * unchanged inputs can be recognised by comparison. The fill-length functions give the pixel count
 * that QuantiseBarValue rounds a value to. The key builders clamp the settings first, so
 * out-of-range settings that clamp alike share a key.
 */
#include "bar_images.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bar_pixel_math.h"

namespace mod_zones {

namespace {

// NaN fails v > 0 and becomes 0, so lround in ValueMilli gets a finite number.
float Clamp01(float v) { return v > 0 ? (v > 1 ? 1 : v) : 0; }

int ValueMilli(float value) { return int(std::lround(Clamp01(value) * 1000)); }

}  // namespace

float QuantiseBarValue(float value, float fillPixels) {
    const float v = Clamp01(value);
    const float steps = std::floor(fillPixels + 0.5f);
    // A fill shorter than half a pixel gives 0 steps, which would divide by zero below.
    if (!(steps >= 1)) return v;  // also NaN
    // With 100.4 pixels there are 100 steps, so 0.503 becomes 50 / 100 = 0.5.
    return std::round(v * steps) / steps;
}

float ImageFillPixels(int direction, const HudRect& rect, int imageWidth, int imageHeight) {
    const bool horizontal = direction == 0 || direction == 1;
    const float onScreen = std::fabs(horizontal ? rect.Width() : rect.Height());
    const int inImage = horizontal ? imageWidth : imageHeight;
    return inImage > 0 ? std::fmin(onScreen, float(inImage)) : onScreen;
}

float GeoFillPixels(const ZoneHudCfg& cfg, const HudRect& rect) {
    constexpr float kFillSpan = 0.9f;  // the fill runs over -0.9 .. 0.9 of the image
    const int direction = std::clamp(cfg.barDir, 0, 3);
    const float side = std::fmin(std::fmin(std::fabs(rect.Width()), std::fabs(rect.Height())), float(kGeoImageSide));
    const bool circular = (cfg.barStyle == kStyleRing || cfg.barStyle == kStylePie) && direction <= 1;
    // Circumference of a circle 0.9 x side across: a side of 100 gives about 283 pixels.
    if (circular) return 3.14159265f * kFillSpan * side;
    return kFillSpan * ImageFillPixels(direction, rect, kGeoImageSide, kGeoImageSide);
}

double BarImageSeconds(std::uint32_t tickStep) { return 0.04 * tickStep; }

BarTimeInputs BarTimeInputsAt(int anim, std::uint32_t tickStep, bool scrollingFill, bool hazard, int stripeRate) {
    const double t = BarImageSeconds(tickStep);
    const bool scroll = anim == kAnimScrollFlow;
    BarTimeInputs in{AnimTimeInputs(anim, MakeBarAnimFrame(t)), 0, 0};
    // At step 10, t is 0.4 s and the phase 0.18; its bits are kept so that equality is exact.
    if (scroll && scrollingFill) in.scrollBits = std::bit_cast<std::uint32_t>(float(bar_pixels::Frac(0.45 * t)));
    if (scroll && hazard) in.stripeShift = int(std::lround(stripeRate * t));
    return in;
}

GeoBarKey MakeGeoBarKey(const ZoneHudCfg& cfg, float value, std::uint32_t tickStep) {
    GeoBarKey k;
    k.valueMilli = ValueMilli(value);
    k.style = cfg.barStyle;
    k.direction = std::clamp(cfg.barDir, 0, 3);
    k.pattern = std::clamp(cfg.fillPattern, 0, 4);
    k.anim = cfg.barAnim;
    // A static bar keeps step 0, otherwise each tick would make a new key for the same picture.
    k.tickStep = cfg.barAnim != kAnimStatic ? tickStep : 0;
    k.color1 = cfg.barColor;
    k.color2 = cfg.barColor2;
    k.fillAlpha = std::clamp(cfg.barAlpha, 20, 255);
    k.trackAlpha = std::clamp(cfg.barTrackAlpha, 0, 255);
    k.border = std::clamp(cfg.barBorder, 0, 4);
    return k;
}

CavityBarKey MakeCavityBarKey(const ZoneHudCfg& cfg, float value, std::uint32_t tickStep, const FillPicture& fill) {
    CavityBarKey k;
    k.valueMilli = ValueMilli(value);
    k.direction = std::clamp(cfg.barDir, 0, 3);
    k.pattern = std::clamp(cfg.fillPattern, 0, 5);
    k.shape = std::clamp(cfg.fillShape, 0, 6);
    k.anim = cfg.barAnim;
    k.tickStep = cfg.barAnim != kAnimStatic ? tickStep : 0;
    k.color1 = cfg.barColor;
    k.color2 = cfg.barColor2;
    k.fillAlpha = std::clamp(cfg.barAlpha, 20, 255);
    k.trackAlpha = std::clamp(cfg.barTrackAlpha, 0, 255);
    // Other patterns store null, so a changed picture does not alter their keys. The address is
    // compared, not the contents.
    k.fillPixels = k.pattern == kPatternCustomFill ? fill.pixels : nullptr;
    return k;
}

}  // namespace mod_zones
