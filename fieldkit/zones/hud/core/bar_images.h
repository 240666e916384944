// Procedural bar images: the 160 x 160 image of the geometric styles (3..8) and the fill-area
// pattern of the custom-picture style (9), both BGRA: their sizes, values and rebuild keys
// (painted by GeoBarPainter and CavityBarPainter).
#pragma once
#include <cstdint>

#include "bar_anim.h"
#include "hud_config_model.h"
#include "hud_draw.h"

namespace mod_zones {

constexpr int kGeoImageSide = 160;
constexpr int kCavityImageWidth = 256;
constexpr int kCavityImageHeight = 32;

// The bar value rounded to whole pixels of the fill's length, so that a change smaller than a
// pixel keeps a cached bar image (no rebuild, no upload). 0 and 1 stay exact.
float QuantiseBarValue(float value, float fillPixels);

// Length in pixels of the fill of a geometric image drawn over `rect`: along the direction, or
// around the ring for the circular styles with a horizontal direction, at the resolution of the
// image or of the rectangle, whichever is coarser.
float GeoFillPixels(const ZoneHudCfg& cfg, const HudRect& rect);

// The same for an image stretched over the fill area `rect` whose resolution along the direction
// is `imageWidth` x `imageHeight` pixels (0: the rectangle's alone).
float ImageFillPixels(int direction, const HudRect& rect, int imageWidth, int imageHeight);

// Animation step of the bar images: GetTickCount / 40; tA = 0.04 x step seconds.
double BarImageSeconds(std::uint32_t tickStep);

// What of the clock a bar picture shows: the animation's inputs, the phase of a scrolling fill
// and the shift of scrolling hazard stripes. Pictures whose inputs are equal are painted alike.
struct BarTimeInputs {
    BarAnimTimeInputs anim;
    std::uint32_t scrollBits;
    int stripeShift;
    bool operator==(const BarTimeInputs&) const = default;
};
// `scrollingFill`: the pattern's colours scroll with the scroll animation; `hazard`: the pattern is
// hazard stripes, shifted by `stripeRate` x seconds.
BarTimeInputs BarTimeInputsAt(int anim, std::uint32_t tickStep, bool scrollingFill, bool hazard, int stripeRate);

// Inputs that decide a geometric image; equal keys give equal pixels.
struct GeoBarKey {
    int valueMilli;   // value rounded to 1/1000
    int style;
    int direction;
    int pattern;      // "BCAVS" clamped to 0..4
    int anim;
    std::uint32_t tickStep;  // 0 without an animation
    int color1, color2, fillAlpha, trackAlpha, border;
    bool operator==(const GeoBarKey&) const = default;
};

GeoBarKey MakeGeoBarKey(const ZoneHudCfg& cfg, float value, std::uint32_t tickStep);

// A custom fill picture sampled by the fill-area pattern 5 (BGRA, width x height).
struct FillPicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};

struct CavityBarKey {
    int valueMilli;
    int direction;
    int pattern;
    int shape;
    int anim;
    std::uint32_t tickStep;  // 0 without an animation
    int color1, color2, fillAlpha, trackAlpha;
    const std::uint8_t* fillPixels;
    bool operator==(const CavityBarKey&) const = default;
};

CavityBarKey MakeCavityBarKey(const ZoneHudCfg& cfg, float value, std::uint32_t tickStep, const FillPicture& fill);

}  // namespace mod_zones
