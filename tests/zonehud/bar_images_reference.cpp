// The bar images painted whole, pixel by pixel, straight from their formulas: what the kept
// painters must match bit for bit.
#include "bar_images_reference.h"

#include <algorithm>
#include <cmath>

#include "zones/core/zone_palette.h"
#include "zones/hud/core/bar_anim.h"
#include "zones/hud/core/geo_shapes.h"

namespace mod_zones {

namespace {

constexpr float kTwoPi = 6.28318530717959f;

struct Rgb {
    float r, g, b;
};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Written so that a NaN fails the first comparison and gives 0.
float Clamp01(float v) { return v > 0 ? (v > 1 ? 1 : v) : 0; }
// Rounding down keeps the result in 0 to 1 for negative input too: -0.25 gives 0.75.
double Frac(double v) { return v - std::floor(v); }
Rgb ToRgb(ZoneColor c) { return {float(c.r), float(c.g), float(c.b)}; }
Rgb Mix(Rgb a, Rgb b, float m) { return {a.r + (b.r - a.r) * m, a.g + (b.g - a.g) * m, a.b + (b.b - a.b) * m}; }
Rgb Add(Rgb c, float r, float g, float b) {
    return {std::min(c.r + r, 255.0f), std::min(c.g + g, 255.0f), std::min(c.b + b, 255.0f)};
}
// Rises from 0 to 1 and falls back to 0, so a scrolling gradient has no jump where its phase
// wraps: 0.25 gives 0.5, and so does 0.75.
float Triangle(float f) { return f < 0.5f ? 2 * f : 2 * (1 - f); }

// Clockwise angle from the top as a fraction of a turn.
float ClockwiseTurn(float x, float y) {
    // With y growing downwards, the top (0, -1) gives 0, the right (1, 0) gives 0.25 and the left
    // (-1, 0) comes out negative and is lifted to 0.75.
    float a = std::atan2(x, -y);
    if (a < 0) a += kTwoPi;
    return a / kTwoPi;
}

// Bytes go out as blue, green, red, alpha. Colours are on a 0 to 255 scale but alpha is 0 to 1;
// adding 0.5 before the cut rounds to nearest.
void Store(std::uint8_t* px, Rgb c, float alpha) {
    px[0] = std::uint8_t(Clamp(c.b + 0.5f, 0, 255));
    px[1] = std::uint8_t(Clamp(c.g + 0.5f, 0, 255));
    px[2] = std::uint8_t(Clamp(c.r + 0.5f, 0, 255));
    px[3] = std::uint8_t(Clamp(alpha * 255 + 0.5f, 0, 255));
}

}  // namespace

// Each pixel is placed by its signed distance to the outline: beyond the border it is cleared,
// otherwise a border layer and an inner layer are built and blended by how far inside it lies. The
// buffer must hold kGeoImageSide squared pixels of 4 bytes, and each of them is written.
void ReferenceGeoBarImage(const GeoBarKey& key, std::uint8_t* out) {
    const int n = kGeoImageSide;
    const float v = key.valueMilli / 1000.0f;
    const float aF = key.fillAlpha / 255.0f, aT = key.trackAlpha / 255.0f;
    const Rgb c1 = ToRgb(PaletteColor(key.color1)), c2 = ToRgb(PaletteColor(key.color2));
    const Rgb track = {18, 22, 28}, ringColor = {12, 14, 18};
    const double tA = BarImageSeconds(key.tickStep);
    const BarAnimFrame frame = MakeBarAnimFrame(tA);
    const bool scroll = key.anim == kAnimScrollFlow;
    const bool angular = (key.style == kStyleRing || key.style == kStylePie) && key.direction <= 1;
    // Both are in shape units, where the image spans -1 to 1: e is the width of the soft edge and
    // bt the border thickness, so a border of 2 is 0.044 thick outside the outline.
    const float e = 0.01375f, bt = 0.022f * key.border;
    const int stripeShift = scroll ? int(std::lround(28 * tA)) : 0;
    const float scrollPhase = float(Frac(0.45 * tA));

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            std::uint8_t* px = out + (std::size_t(j) * n + i) * 4;
            const float x = 2 * (i + 0.5f) / n - 1, y = 2 * (j + 0.5f) / n - 1;
            const float d = EvalGeoShapeSDF(key.style, x, y);
            if (d > bt + e) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            Rgb ring = {0, 0, 0};
            float ringA = 0;
            if (bt > 0.001f) {
                // Half covered exactly at the outer rim (d = bt), fading over a total width of e.
                const float cb = Clamp01((bt - d) / e + 0.5f);
                if (cb > 0.001f) {
                    ring = ringColor;
                    ringA = 0.94f * cb;
                }
            }
            const float ci = Clamp01(-d / e + 0.5f);
            Rgb inner = {0, 0, 0};
            float innerA = 0;
            if (ci > 0.001f) {
                float p;
                // Rings and pies fill around the centre only for directions 0 and 1; directions 2
                // and 3 fall through to the straight vertical runs.
                if (angular) {
                    p = ClockwiseTurn(x, y);
                    if (key.direction == 1) p = 1 - p;
                } else {
                    // The run goes from -0.9 to 0.9, not to the image edge, so p can leave 0 to 1
                    // slightly; this is why the gradient clamps it.
                    switch (key.direction) {
                        case 1: p = 1 - (x + 0.9f) / 1.8f; break;
                        case 2: p = 1 - (y + 0.9f) / 1.8f; break;
                        case 3: p = (y + 0.9f) / 1.8f; break;
                        default: p = (x + 0.9f) / 1.8f; break;
                    }
                }
                // The fill edge is softened over 1/38 of the run: v = 0.5 with p = 0.49 gives 0.01
                // * 38 + 0.5 = 0.88. The two ends are pinned, because at v = 1 the formula alone
                // would leave p = 1 half covered.
                const float coverage = v <= 0.001f ? 0 : (v >= 0.999f ? 1 : Clamp01((v - p) * 38 + 0.5f));
                bool gap = false;
                // Ten segments, each with its last 18 percent empty: p = 0.085 gives 0.85 and is a
                // gap. The comparison also takes in patterns numbered above the segmented one.
                if (key.pattern >= kPatternSegmented) gap = Frac(10.0 * p) > 0.82;
                if (coverage <= 0.001f || gap) {
                    inner = track;
                    innerA = aT;
                } else {
                    Rgb fill = c1;
                    switch (key.pattern) {
                        case kPatternGradient: {
                            float m = Clamp01(p);
                            if (scroll) m = Triangle(float(Frac(scrollPhase + m)));
                            fill = Mix(c1, c2, m);
                            break;
                        }
                        case kPatternHazard: {
                            // Diagonal bands 8 pixels wide, chosen by bit 3: a sum of 12 takes c2.
                            // Adding 7 to a negative sum rounds it toward zero, so -3 becomes 4
                            // and stays c1, while -8 becomes -1 and takes c2.
                            int sum = j - stripeShift + i;
                            if (sum < 0) sum += 7;
                            if (sum & 8) fill = c2;
                            break;
                        }
                        case kPatternGlossy: {
                            const float q = (y + 0.9f) / 1.8f;
                            if (q < 0.45f) {
                                const float add = (1 - q / 0.45f) * 85;
                                fill = Add(fill, add, add, add);
                            } else if (q > 0.78f) {
                                fill = {fill.r * 0.74f, fill.g * 0.74f, fill.b * 0.74f};
                            }
                            break;
                        }
                        default:
                            break;
                    }
                    const float af = coverage * aF;
                    // The animation works on the pattern's colour before it is laid over the
                    // track, so the track itself is not animated.
                    ApplyBarAnimPixel(key.anim, frame, j, p, (i + 0.5f) / n, (j + 0.5f) / n, fill.r, fill.g, fill.b);
                    const float a = aT * (1 - af) + af;
                    if (a <= 0.001f) {
                        inner = track;
                    } else {
                        const float wt = aT * (1 - af);
                        // The fill is laid over the track and divided by the joint alpha, as the
                        // stored colour is not premultiplied. With aT and af both 0.5, a is 0.75
                        // and the weights are 0.25 and 0.5.
                        inner = {(track.r * wt + fill.r * af) / a, (track.g * wt + fill.g * af) / a,
                                 (track.b * wt + fill.b * af) / a};
                    }
                    innerA = a;
                }
            }
            const Rgb c = Mix(ring, inner, ci);
            Store(px, c, ringA * (1 - ci) + innerA * ci);
        }
    }
}

// Shape 0 is a plain rectangle that stores the fill alone, transparent where unfilled; other
// shapes are cut from an outline and keep the track beneath. Position is handled as u and vv, both
// 0 to 1 across the image.
void ReferenceCavityBarImage(const CavityBarKey& key, const FillPicture& fill, std::uint8_t* out) {
    const int W = kCavityImageWidth, H = kCavityImageHeight;
    const float v = key.valueMilli / 1000.0f;
    const float aF = key.fillAlpha / 255.0f, aT = key.trackAlpha / 255.0f;
    const Rgb c1 = ToRgb(PaletteColor(key.color1)), c2 = ToRgb(PaletteColor(key.color2));
    const Rgb track = {16, 18, 24};
    const double t = BarImageSeconds(key.tickStep);
    const BarAnimFrame frame = MakeBarAnimFrame(t);
    const bool scroll = key.anim == kAnimScrollFlow;
    const int shapeStyle = key.shape == 0 ? 0 : key.shape + 2;  // outlines of styles 3..8
    // Here these two shapes fill around the centre for every direction; only direction 1 reverses
    // the turn.
    const bool angular = key.shape == 1 || key.shape == 2;
    const int stripeShift = scroll ? int(std::lround(36 * t)) : 0;
    const float scrollPhase = scroll ? float(Frac(0.45 * t)) : 0.0f;
    // Without usable pixels the custom pattern falls back to the flat first colour.
    const bool picture = key.pattern == kPatternCustomFill && fill.pixels && fill.width > 0 && fill.height > 0;

    for (int row = 0; row < H; ++row) {
        for (int col = 0; col < W; ++col) {
            std::uint8_t* px = out + (std::size_t(row) * W + col) * 4;
            const float u = (col + 0.5f) / W, vv = (row + 0.5f) / H;
            float shapeCover = 1;
            if (shapeStyle) shapeCover = Clamp01(-EvalGeoShapeSDF(shapeStyle, 2 * u - 1, 2 * vv - 1) * 32 + 0.5f);
            if (shapeCover <= 0) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            float p, coverage;
            if (angular) {
                p = ClockwiseTurn(2 * u - 1, 2 * vv - 1);
                if (key.direction == 1) p = 1 - p;
                coverage = v <= 0.001f ? 0 : (v >= 0.999f ? 1 : Clamp01((v - p) * 38 + 0.5f));
            } else {
                switch (key.direction) {
                    // Straight fills count in whole pixels from the starting side, which leaves
                    // one partly covered column or row: if v * W is 10.25, columns 0 to 9 are full
                    // and column 10 is a quarter covered.
                    case 1: p = 1 - u; coverage = Clamp01(v * W - (W - 1 - col)); break;
                    case 2: p = 1 - vv; coverage = Clamp01(v * H - (H - 1 - row)); break;
                    case 3: p = vv; coverage = Clamp01(v * H - row); break;
                    default: p = u; coverage = Clamp01(v * W - col); break;
                }
            }
            Rgb c = c1;
            float pictureAlpha = 1;
            switch (key.pattern) {
                case kPatternGradient: {
                    float m = Clamp01(p);
                    if (scroll) m = Triangle(float(Frac(scrollPhase + m)));
                    c = Mix(c1, c2, m);
                    if (vv < 0.32f) c = Add(c, 28, 28, 28);
                    break;
                }
                case kPatternHazard: {
                    // Direction 1 mirrors the slant and the sign of the shift, so the stripes
                    // travel the way the bar fills.
                    const int diagonal = key.direction == 1 ? (col - row) + stripeShift : (col + row) - stripeShift;
                    // Rounds down for negative values as well, keeping each stripe 9 pixels wide
                    // across zero: -1 and -9 both give stripe -1, and -10 gives -2.
                    const int stripe = diagonal >= 0 ? diagonal / 9 : -((-diagonal + 8) / 9);
                    if (stripe & 1) c = c2;
                    if (vv < 0.34f) c = Add(c, 32, 32, 24);
                    break;
                }
                case kPatternGlossy:
                    if (vv < 0.42f) {
                        const float add = (1 - vv / 0.42f) * 95;
                        c = Add(c, add, add, add);
                    } else if (vv > 0.78f) {
                        c = {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f};
                    }
                    break;
                case kPatternSegmented:
                    // A gap only removes the fill: a rectangle becomes transparent there, while a
                    // shape shows its track.
                    if (Frac(10.0 * p) > 0.84) coverage = 0;
                    if (vv < 0.35f) c = Add(c, 25, 25, 25);
                    break;
                case kPatternCustomFill:
                    if (picture) {
                        float su = u;
                        if (scroll) su = float(Frac(su + scrollPhase));
                        // Nearest-pixel sampling. The limit is needed because the wrapped value
                        // can round up to 1.0 as a float, which would index one past the last
                        // column.
                        const int sx = std::min(int(su * fill.width), fill.width - 1);
                        const int sy = std::min(int(vv * fill.height), fill.height - 1);
                        const std::uint8_t* s = fill.pixels + (std::size_t(sy) * fill.width + sx) * 4;
                        c = {float(s[2]), float(s[1]), float(s[0])};
                        pictureAlpha = s[3] / 255.0f;
                    }
                    break;
                default:
                    break;
            }
            ApplyBarAnimPixel(key.anim, frame, row, p, u, vv, c.r, c.g, c.b);
            const float af = coverage * aF * pictureAlpha;
            if (shapeStyle) {
                // Inside a shape the track shows under the unfilled part.
                const float a = aT * (1 - af) + af;
                Rgb mixed = track;
                if (a > 0.001f) {
                    const float wt = aT * (1 - af);
                    mixed = {(track.r * wt + c.r * af) / a, (track.g * wt + c.g * af) / a, (track.b * wt + c.b * af) / a};
                }
                // The outline's cover scales the alpha only, so the colour stays unchanged along
                // the soft edge.
                Store(px, mixed, a * shapeCover);
            } else {
                Store(px, c, af);
            }
        }
    }
}

}  // namespace mod_zones
