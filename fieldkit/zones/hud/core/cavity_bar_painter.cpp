/*
 * Keeps one image up to date by repainting as little of it as a new key allows. TraceShape lists
 * the pixels inside the shape, sorted by position p along the fill, and clears the others. Paint
 * compares the new key with the last one painted and picks a span of p, and PaintArea recolours
 * the listed pixels within it. The list must match the key's shape and direction before PaintArea
 * runs, and the old key must survive until the span is known.
 */
#include "cavity_bar_painter.h"

#include <algorithm>
#include <bit>

#include "bar_anim.h"
#include "bar_fill_span.h"
#include "bar_pixel_math.h"
#include "geo_shapes.h"

namespace mod_zones {

namespace {

using namespace bar_pixels;

constexpr int kW = kCavityImageWidth, kH = kCavityImageHeight;

int ShapeStyle(const CavityBarKey& key) { return key.shape == 0 ? 0 : key.shape + 2; }  // outlines of styles 3..8
// These two shapes fill by angle round the centre, not along an axis.
bool Angular(const CavityBarKey& key) { return key.shape == 1 || key.shape == 2; }

bool SamplesPicture(const CavityBarKey& key, const FillPicture& fill) {
    return key.pattern == kPatternCustomFill && fill.pixels && fill.width > 0 && fill.height > 0;
}

// The scroll conditions and the rate of 36 must match PaintArea. If they drifted apart, a step
// that moves the pattern could pass for unchanged and leave a stale image.
BarTimeInputs TimeInputsOf(const CavityBarKey& key) {
    return BarTimeInputsAt(key.anim, key.tickStep,
                           key.pattern == kPatternGradient || key.pattern == kPatternCustomFill,
                           key.pattern == kPatternHazard, 36);
}

// The band has to agree with the coverage formulas in PaintArea, since Paint repaints only around
// the old and new bands when just the value moves.
CoverageBand BandOf(const CavityBarKey& key) {
    const float v = key.valueMilli / 1000.0f;
    if (Angular(key)) return SoftEdgeCoverageBand(v);
    return LinearCoverageBand(v, key.direction <= 1 ? kW : kH);
}

}  // namespace

void CavityBarPainter::TraceShape(const CavityBarKey& key) {
    const int shapeStyle = ShapeStyle(key);
    const bool angular = Angular(key);
    areaCount_ = 0;
    for (int row = 0; row < kH; ++row) {
        for (int col = 0; col < kW; ++col) {
            std::uint8_t* px = pixels_ + (std::size_t(row) * kW + col) * 4;
            const float u = (col + 0.5f) / kW, vv = (row + 0.5f) / kH;
            float shapeCover = 1;
            // The distance is negative inside the shape. Coverage is 0.5 on the outline and
            // reaches 1 at 1/64 inside and 0 at 1/64 outside, in coordinates that run from -1 to
            // 1.
            if (shapeStyle) shapeCover = Clamp01(-EvalGeoShapeSDF(shapeStyle, 2 * u - 1, 2 * vv - 1) * 32 + 0.5f);
            if (shapeCover <= 0) {
                // Cleared pixels are left out of area_, so PaintArea never touches them and they
                // stay transparent until the next trace.
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            float p;
            if (angular) {
                p = ClockwiseTurn(2 * u - 1, 2 * vv - 1);
                // Reversing the turn makes direction 1 fill anticlockwise; the other directions
                // run clockwise.
                if (key.direction == 1) p = 1 - p;
            } else {
                switch (key.direction) {
                    case 1: p = 1 - u; break;
                    case 2: p = 1 - vv; break;
                    case 3: p = vv; break;
                    default: p = u; break;
                }
            }
            // Column and row are stored in bytes, which the width of 256 just fits (0 to 255). A
            // wider image would need a larger type in AreaPixel.
            area_[areaCount_++] = {p, shapeCover, std::uint8_t(col), std::uint8_t(row)};
        }
    }
    // Ties in row order, so that the pixels of one column (or row) follow each other.
    std::sort(area_, area_ + areaCount_, [](const AreaPixel& a, const AreaPixel& b) {
        // PaintArea depends on ascending p: it begins at the span's start and stops at the first
        // pixel past its end.
        return a.p < b.p || (a.p == b.p && (a.row < b.row || (a.row == b.row && a.col < b.col)));
    });
}

void CavityBarPainter::PaintArea(const CavityBarKey& key, const FillPicture& fill, float from, float to) {
    const float v = key.valueMilli / 1000.0f;
    const float aF = key.fillAlpha / 255.0f, aT = key.trackAlpha / 255.0f;
    const Rgb c1 = ToRgb(PaletteColor(key.color1)), c2 = ToRgb(PaletteColor(key.color2));
    const Rgb track = {16, 18, 24};
    const double t = BarImageSeconds(key.tickStep);
    const BarAnimFrame frame = MakeBarAnimFrame(t);
    const bool scroll = key.anim == kAnimScrollFlow;
    const bool shaped = ShapeStyle(key) != 0;
    const bool angular = Angular(key);
    const int stripeShift = scroll ? int(std::lround(36 * t)) : 0;
    const float scrollPhase = scroll ? float(Frac(0.45 * t)) : 0.0f;
    const bool picture = SamplesPicture(key, fill);
    // The plasma and fire waves of each column and row.
    float waveX[kW] = {}, waveY[kH] = {};
    // The waves depend on the column or the row alone, so they are worked out once per paint and
    // not per pixel. Other animations pass zeros.
    if (key.anim == kAnimPlasma || key.anim == kAnimFireHeat) {
        for (int col = 0; col < kW; ++col) {
            const float u = (col + 0.5f) / kW;
            waveX[col] = key.anim == kAnimPlasma ? PlasmaColumnWave(frame, u) : FireColumnWave(frame, u);
        }
        if (key.anim == kAnimFireHeat)
            for (int row = 0; row < kH; ++row) waveY[row] = FireRowWave(frame, (row + 0.5f) / kH);
    }
    // A plain colour with an animation that reads no place makes the pixel a function of p and
    // the shape's coverage: consecutive pixels reuse it.
    const bool byPosition = (key.pattern == kPatternSolid || (key.pattern == kPatternCustomFill && !picture)) &&
                            !AnimReadsPixelPlace(key.anim);
    const AreaPixel* last = nullptr;

    for (int k = FirstAtOrAfter(area_, areaCount_, from); k < areaCount_ && area_[k].p <= to; ++k) {
        const AreaPixel& e = area_[k];
        std::uint8_t* px = pixels_ + (std::size_t(e.row) * kW + e.col) * 4;
        // In the plain rectangle with direction 0, the 32 pixels of a column share p and coverage,
        // so one is computed and 31 are copied.
        if (byPosition && last && last->p == e.p && last->shapeCover == e.shapeCover) {
            std::copy_n(pixels_ + (std::size_t(last->row) * kW + last->col) * 4, 4, px);
            last = &e;
            continue;
        }
        const int col = e.col, row = e.row;
        const float u = (col + 0.5f) / kW, vv = (row + 0.5f) / kH;
        const float p = e.p;
        float coverage;
        if (angular) {
            // The edge is soft over 1/38 of a turn, centred on v. Without the fixed ends, an empty
            // bar would show a half-lit sliver at p = 0 and a full one a faded sliver at p = 1.
            coverage = v <= 0.001f ? 0 : (v >= 0.999f ? 1 : Clamp01((v - p) * 38 + 0.5f));
        } else {
            switch (key.direction) {
                case 1: coverage = Clamp01(v * kW - (kW - 1 - col)); break;
                case 2: coverage = Clamp01(v * kH - (kH - 1 - row)); break;
                case 3: coverage = Clamp01(v * kH - row); break;
                // The boundary pixel gets a fraction: 0.502 x 256 = 128.512, so columns 0 to 127
                // are full and column 128 has coverage 0.512.
                default: coverage = Clamp01(v * kW - col); break;
            }
        }
        Rgb c = c1;
        float pictureAlpha = 1;
        switch (key.pattern) {
            case kPatternGradient: {
                float m = Clamp01(p);
                // The triangle runs from colour 1 to colour 2 and back, so the wrap of the phase
                // shows no jump in colour.
                if (scroll) m = Triangle(float(Frac(scrollPhase + m)));
                c = Mix(c1, c2, m);
                if (vv < 0.32f) c = Add(c, 28, 28, 28);
                break;
            }
            case kPatternHazard: {
                const int diagonal = key.direction == 1 ? (col - row) + stripeShift : (col + row) - stripeShift;
                // Division rounded down, also for negative diagonals: -1 gives stripe -1. Plain
                // integer division would give 0 there and make the stripe around zero twice as
                // wide.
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
                // The last 16% of each tenth is a gap: p = 0.09 gives 0.9 and is left unfilled.
                if (Frac(10.0 * p) > 0.84) coverage = 0;
                if (vv < 0.35f) c = Add(c, 25, 25, 25);
                break;
            case kPatternCustomFill:
                if (picture) {
                    float su = u;
                    if (scroll) su = float(Frac(su + scrollPhase));
                    // Rounding the scrolled phase to float can yield exactly 1, which would index
                    // one column past the picture without the min.
                    const int sx = std::min(int(su * fill.width), fill.width - 1);
                    const int sy = std::min(int(vv * fill.height), fill.height - 1);
                    const std::uint8_t* s = fill.pixels + (std::size_t(sy) * fill.width + sx) * 4;
                    // The picture is BGRA, so the channels are swapped into Rgb order here and
                    // back again in Store.
                    c = {float(s[2]), float(s[1]), float(s[0])};
                    pictureAlpha = s[3] / 255.0f;
                }
                break;
            default:
                break;
        }
        ApplyBarAnimPixel(key.anim, frame, row, p, u, vv, {waveX[col], waveX[col], waveY[row]}, c.r, c.g, c.b);
        const float af = coverage * aF * pictureAlpha;
        if (shaped) {
            // Inside a shape the track shows under the unfilled part.
            const float a = aT * (1 - af) + af;
            Rgb mixed = track;
            // With fill and track both transparent, a is 0 and the division below would fail.
            if (a > 0.001f) {
                // The fill is laid over the track: with aT and af both 0.5, a is 0.75 and the
                // colour is one third track and two thirds fill.
                const float wt = aT * (1 - af);
                mixed = {(track.r * wt + c.r * af) / a, (track.g * wt + c.g * af) / a, (track.b * wt + c.b * af) / a};
            }
            // The outline's coverage scales alpha alone, so edge pixels fade out without
            // darkening.
            Store(px, mixed, a * e.shapeCover);
        } else {
            Store(px, c, af);
        }
        last = &e;
    }
}

void CavityBarPainter::Paint(const CavityBarKey& key, const FillPicture& fill) {
    if (painted_ && key == key_) return;
    const bool sameShape = painted_ && key.shape == key_.shape && key.direction == key_.direction;
    // A new trace leaves the listed pixels with old colours, so the span must stay whole in this
    // case.
    if (!sameShape) TraceShape(key);
    PaintSpan span = kWholeSpan;
    // The old key with the new value and step: if it equals the new key, nothing else has changed
    // and a partial repaint is enough.
    CavityBarKey moved = key_;
    moved.valueMilli = key.valueMilli;
    moved.tickStep = key.tickStep;
    // A sampled picture is painted whole: its pixels are not part of the key.
    if (sameShape && moved == key && !SamplesPicture(key, fill)) {
        // Only the value or the animation step changed.
        const bool timeMoved = !(TimeInputsOf(key_) == TimeInputsOf(key));
        if (!timeMoved && key.valueMilli == key_.valueMilli) {
            // The pixels are already right, but the newer step is stored so that a repeated call
            // returns at the first test.
            key_ = key;
            return;
        }
        // Unfilled pixels show the track inside a shape, but keep the animated colour (at alpha 0)
        // in the plain rectangle: there a new step repaints them all.
        span = SpanBetween(BandOf(key_), BandOf(key), timeMoved);
        if (timeMoved && !ShapeStyle(key)) span = kWholeSpan;
    }
    PaintArea(key, fill, span.from, span.to);
    // Stored only now, because the span above is measured from the old key's band.
    key_ = key;
    painted_ = true;
}

}  // namespace mod_zones
