/*
 * Works out a bar's on-screen rectangles and label from the configuration, the value and the
 * screen size, and draws nothing itself. ComputeBarGeometry is the common first step of the three
 * planners, which then use its clamped value and scale. PlanFlatBar lists rectangles from back to
 * front, so the order of the Add calls decides what covers what. PlanCustomPngBar returns the
 * areas and tints for a picture bar, and PlanPercentLabel places text over the middle of the bar.
 */
#include "bar_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bar_anim.h"

namespace mod_zones {

namespace {

float Clamp01(float v) { return v > 0 ? (v > 1 ? 1 : v) : 0; }  // NaN counts as 0
unsigned char Byte(float v) { return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

HudRect Grow(const HudRect& r, float m) { return {r.left - m, r.top - m, r.right + m, r.bottom + m}; }

// Four edges of width b just outside `r`.
template <int N>
void AddOutsideEdges(RectList<N>& list, const HudRect& r, float b, ZoneColor color) {
    list.Add({r.left - b, r.top - b, r.right + b, r.top}, color);
    list.Add({r.left - b, r.bottom, r.right + b, r.bottom + b}, color);
    list.Add({r.left - b, r.top - b, r.left, r.bottom + b}, color);
    list.Add({r.right, r.top - b, r.right + b, r.bottom + b}, color);
}

void AddSheen(FlatBarRects& list, const HudRect& fill, float s, double t) {
    // For a fill 200 pixels wide at s = 1 and t = 2, the band is 36 wide and the position 0.15, so
    // the strip runs from 12 to 48 pixels after the fill's left edge.
    const float fw = fill.Width();
    const float band = std::max(0.18f * fw, 14 * s);
    // One sweep takes 1.35 / 0.75 = 1.8 seconds. Past position 1 the centre lies beyond the right
    // edge, so the strip slides out, and fills longer than 20 x s then show no sheen until the
    // next sweep.
    const float position = float(std::fmod(0.75 * t, 1.35));
    const float centre = fill.left + position * fw;
    const float left = std::max(centre - band / 2, fill.left);
    const float right = std::min(centre + band / 2, fill.right);
    // Once the band has left the fill, right is below left, and this test also drops that inverted
    // rectangle.
    if (right - left > 1) list.Add({left, fill.top, right, fill.bottom}, {255, 255, 255, 95});
}

}  // namespace

BarGeometry ComputeBarGeometry(const ZoneHudCfg& cfg, float value, float w, float h) {
    BarGeometry g;
    // Sizes and centre are fractions of the screen: at 1280 wide, barX 0.5 and barW 0.25 give a
    // bar from 480 to 800.
    const float bw = w * cfg.barW, bh = h * cfg.barH;
    const float cx = w * cfg.barX, cy = h * cfg.barY;
    g.rect = {cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2};
    g.s = h / 720.0f;
    // The setting counts pixels at 720 lines, so a border of 2 becomes 3 pixels at 1080.
    g.border = std::clamp(cfg.barBorder, 0, 4) * g.s;
    g.value = Clamp01(value);
    return g;
}

ZoneColor AnimatedBarColor(const ZoneHudCfg& cfg, double t) {
    ZoneColor c = PaletteColor(cfg.barColor);
    if (cfg.barAnim == kAnimPulseGlow) {
        // p swings between 0 and 1, which takes a channel of 200 from 160 up to 240. Alpha is left
        // alone.
        const float p = float(0.5 + 0.5 * std::sin(4.2 * t));
        auto glow = [p](unsigned char v) { return Byte(std::min(20 * p + (0.8f + 0.3f * p) * v, 255.0f)); };
        c = {glow(c.r), glow(c.g), glow(c.b), c.a};
    } else if (cfg.barAnim == kAnimHeartbeat) {
        // Adding the same amount to the three channels lightens the colour, and Byte stops it at
        // 255 instead of wrapping round.
        const float add = 70 * HeartbeatAt(t);
        c = {Byte(c.r + add), Byte(c.g + add), Byte(c.b + add), c.a};
    }
    return c;
}

// Keeps the edge the fill grows from and moves the opposite one: 0 grows from the left, 1 from the
// right, 2 from the bottom, 3 from the top. With v = 0.25 and a width of 200, direction 1 starts
// 150 pixels in. v is not clamped here; PlanFlatBar passes the clamped one.
HudRect FillRectFor(const HudRect& bar, float v, int direction) {
    const float W = bar.Width(), H = bar.Height();
    switch (direction) {
        case 1: return {bar.left + W * (1 - v), bar.top, bar.right, bar.bottom};
        case 2: return {bar.left, bar.top + H * (1 - v), bar.right, bar.bottom};
        case 3: return {bar.left, bar.top, bar.right, bar.top + H * v};
        default: return {bar.left, bar.top, bar.left + W * v, bar.bottom};
    }
}

FlatBarRects PlanFlatBar(const ZoneHudCfg& cfg, float value, float w, float h, double t) {
    FlatBarRects list;
    const BarGeometry g = ComputeBarGeometry(cfg, value, w, h);
    const HudRect& bar = g.rect;
    const float W = bar.Width(), H = bar.Height(), v = g.value, b = g.border, s = g.s;
    const ZoneColor c = AnimatedBarColor(cfg, t);
    const int A = std::clamp(cfg.barAlpha, 20, 255);
    const int B = std::clamp(cfg.barTrackAlpha, 0, 255);
    const int dir = std::clamp(cfg.barDir, 0, 3);
    // An empty fill or a bar under half a pixel in either dimension gets its background but no
    // fill rectangles.
    const bool fillShown = v > 0.001f && W > 0.5f && H > 0.5f;
    const ZoneColor fillColor = WithAlpha(c, A);
    const HudRect fill = FillRectFor(bar, v, dir);

    switch (cfg.barStyle) {
        case kStyleClassic:
            // The black frame is the backmost layer and keeps at least 1.5 x s even when the
            // border setting is 0.
            list.Add(Grow(bar, std::max(b, 1.5f * s)), {0, 0, 0, 255});
            // The track is a third of the animated colour, so it pulses with the fill. Its alpha
            // stays at 150 or more, even for a track setting of 0.
            list.Add(bar, {static_cast<unsigned char>(c.r / 3), static_cast<unsigned char>(c.g / 3),
                           static_cast<unsigned char>(c.b / 3), static_cast<unsigned char>(std::max(B, 150))});
            if (fillShown) list.Add(fill, fillColor);
            break;
        case kStyleSegments: {
            const float gap = std::max(2 * s, 2.0f);
            // Ten segments and nine gaps fill the width exactly: a width of 200 with gaps of 2
            // gives segments of 18.2.
            const float q = (W - 9 * gap) / 10;
            if (B > 0) list.Add(Grow(bar, b), {8, 10, 14, static_cast<unsigned char>(B)});
            // This style adds the most rectangles: a background, ten cells, up to ten fills and
            // the sheen make 22, within the 40 of FlatBarRects.
            for (int i = 0; i < 10; ++i) {
                const float x = bar.left + i * (q + gap);
                list.Add({x, bar.top, x + q, bar.bottom}, {28, 32, 40, 195});
                // Direction 1 numbers the segments from the right, so the rightmost fills first.
                const int share = dir == 1 ? 9 - i : i;
                // Each segment stands for a tenth of the value. At 0.37, shares 0 to 2 are full,
                // share 3 is 0.7 full and the rest stay empty.
                const float f = Clamp01((v - share / 10.0f) / 0.1f);
                if (f <= 0.001f || !fillShown) continue;
                if (dir == 1)
                    list.Add({x + q - q * f, bar.top, x + q, bar.bottom}, fillColor);
                else
                    list.Add({x, bar.top, x + q * f, bar.bottom}, fillColor);
            }
            break;
        }
        case kStyleGlass: {
            // The halo reaches a fixed 3 pixels out, whatever the screen height, and follows the
            // animated colour.
            list.Add(Grow(bar, 3), WithAlpha(c, 55));
            list.Add(bar, {12, 16, 22, static_cast<unsigned char>(std::max(B, 175))});
            if (fillShown) {
                list.Add(fill, fillColor);
                const float k = 0.4f * H;
                if (k > 0.5f) {
                    HudRect gloss;
                    switch (dir) {
                        case 1: gloss = {bar.left + W * (1 - v), bar.top, bar.right, bar.top + k}; break;
                        case 2: gloss = {bar.left, bar.top + k * (1 - v), bar.right, bar.top + k}; break;
                        case 3: gloss = {bar.left, bar.top, bar.right, bar.top + k * v}; break;
                        default: gloss = {bar.left, bar.top, bar.left + W * v, bar.top + k}; break;
                    }
                    list.Add(gloss, {255, 255, 255, static_cast<unsigned char>(A / 3)});
                }
            }
            if (b > 0.1f) AddOutsideEdges(list, bar, b, {255, 255, 255, 200});
            break;
        }
        default:
            // Styles not planned here get an empty list and skip the sheen below.
            return list;
    }
    const bool sheen = (cfg.barAnim == kAnimScrollFlow || cfg.barAnim == kAnimShimmer) && (dir == 0 || dir == 1) &&
                       v > 0.02f && fillShown;
    // Added last so that it lies over the fill, and cut to the fill so that it does not light the
    // empty track.
    if (sheen) AddSheen(list, fill, s, t);
    return list;
}

CustomBarPlan PlanCustomPngBar(const ZoneHudCfg& cfg, float value, float w, float h) {
    CustomBarPlan plan;
    const BarGeometry g = ComputeBarGeometry(cfg, value, w, h);
    const HudRect& bar = g.rect;
    plan.barRect = bar;
    const float W = bar.Width(), H = bar.Height();
    // The corners are fractions of the bar: a bar from 100 to 300 with fillX1 0.1 and fillX2 0.9
    // has its fill area from 120 to 280.
    plan.fillArea = {bar.left + W * cfg.fillX1, bar.top + H * cfg.fillY1, bar.left + W * cfg.fillX2,
                     bar.top + H * cfg.fillY2};
    const int B = std::clamp(cfg.barTrackAlpha, 0, 255);
    // A setting of 0 shows the picture opaque, while the same 0 makes the track colour below fully
    // transparent.
    plan.pictureTint = {255, 255, 255, static_cast<unsigned char>(B == 0 ? 255 : B)};
    plan.trackColor = {12, 14, 18, static_cast<unsigned char>(B)};
    plan.fillTint = {255, 255, 255, 255};
    if (g.value > 0.1f) {
        const float b = float(std::clamp(cfg.barBorder, 0, 4));
        if (b > 0) AddOutsideEdges(plan.borders, bar, b, {0, 0, 0, 235});
    }
    return plan;
}

PercentLabel PlanPercentLabel(const ZoneHudCfg& cfg, float value, float w, float h) {
    PercentLabel label;
    if (!cfg.barPercent) return label;
    const BarGeometry g = ComputeBarGeometry(cfg, value, w, h);
    const float s = g.s;
    // k is 1 for a bar 24 pixels high at 720 lines. A 12-pixel bar would give 0.5 and is held at
    // 0.72, so the text stays legible on thin bars and does not grow without limit on tall ones.
    const float k = s * std::clamp(g.rect.Height() / (24 * s), 0.72f, 1.35f);
    // The clamped value keeps the text to "100%" at most, five bytes with the terminator.
    std::snprintf(label.text, sizeof label.text, "%d%%", int(std::lround(g.value * 100)));
    label.shown = true;
    label.x = (g.rect.left + g.rect.right) / 2;
    // The upward offset scales with the same k as the letters, so the label keeps its position
    // relative to the bar's middle at other sizes.
    label.y = (g.rect.top + g.rect.bottom) / 2 - 8.5f * k;
    label.style.font = 1;
    label.style.alignment = 0;
    label.style.dropShadow = 0;
    label.style.outline = 1;
    label.style.edgeColor = {0, 0, 0, 211};
    label.style.scaleX = 0.34f * k;
    label.style.scaleY = 0.74f * k;
    label.style.color = {255, 255, 255, 245};
    return label;
}

}  // namespace mod_zones
