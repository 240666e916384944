/*
 * Paints a bar image in two stages: TraceOutline classifies every pixel against the shape's signed
 * distance and collects the ones the fill can colour, sorted by position p, then PaintInner
 * colours a range of that list. Paint compares the new key with the last one and picks the least
 * work: nothing, a span of p, or a new trace plus the whole list. The partial repaint relies on
 * pixels_, inner_ and key_ all describing the same earlier paint, so key_ is replaced only once
 * the image matches the new key.
 */
#include "geo_bar_painter.h"

#include <algorithm>
#include <bit>

#include "bar_anim.h"
#include "bar_fill_span.h"
#include "bar_pixel_math.h"
#include "geo_shapes.h"

namespace mod_zones {

namespace {

using namespace bar_pixels;

constexpr int kSide = kGeoImageSide;
// Width of the soft edge in shape units. A pixel is 2 / 160 = 0.0125 wide, so coverage ramps over
// about 1.1 pixels.
constexpr float kEdge = 0.01375f;
constexpr Rgb kRingColor = {12, 14, 18};

// Ring and pie fill by angle for directions 0 and 1 only; their other directions fill along y like
// the polygons.
bool Angular(const GeoBarKey& key) {
    return (key.style == kStyleRing || key.style == kStylePie) && key.direction <= 1;
}

// The ring mixed with the inner colour by the inner coverage.
void StorePixel(std::uint8_t* px, float ringA, Rgb inner, float innerA, float ci) {
    const Rgb ring = ringA > 0 ? kRingColor : Rgb{0, 0, 0};
    // With ring alpha 0.94, inner alpha 1 and ci 0.5, the stored alpha is 0.47 + 0.5 = 0.97.
    Store(px, Mix(ring, inner, ci), ringA * (1 - ci) + innerA * ci);
}

// Paint compares this result for two keys to learn whether a new tick step changes the image. The
// 28 is also the stripe speed in PaintInner.
BarTimeInputs TimeInputsOf(const GeoBarKey& key) {
    return BarTimeInputsAt(key.anim, key.tickStep, key.pattern == kPatternGradient, key.pattern == kPatternHazard, 28);
}

}  // namespace

// Writes final bytes for pixels the fill cannot reach and queues the rest for PaintInner, which
// must run afterwards over the whole list.
void GeoBarPainter::TraceOutline(const GeoBarKey& key) {
    const float bt = 0.022f * key.border;
    const bool angular = Angular(key);
    innerCount_ = 0;
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            std::uint8_t* px = pixels_ + (std::size_t(j) * kSide + i) * 4;
            const float x = 2 * (i + 0.5f) / kSide - 1, y = 2 * (j + 0.5f) / kSide - 1;
            const float d = EvalGeoShapeSDF(key.style, x, y);
            // Beyond the border and its soft edge. With border 2, bt is 0.044 and pixels farther
            // out than 0.05775 are cleared.
            if (d > bt + kEdge) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            float ringA = 0;
            if (bt > 0.001f) {
                const float cb = Clamp01((bt - d) / kEdge + 0.5f);
                if (cb > 0.001f) ringA = 0.94f * cb;
            }
            // Half coverage on the outline itself, full from half an edge width inside. A pixel
            // with none keeps just its ring and never enters the sorted list.
            const float ci = Clamp01(-d / kEdge + 0.5f);
            if (!(ci > 0.001f)) {
                StorePixel(px, ringA, {0, 0, 0}, 0, ci);
                continue;
            }
            float p;
            if (angular) {
                p = ClockwiseTurn(x, y);
                if (key.direction == 1) p = 1 - p;
            } else {
                // Maps -0.9..0.9 to 0..1; y points down, so direction 2 starts at the bottom. Soft
                // edge pixels can fall slightly outside 0..1.
                switch (key.direction) {
                    case 1: p = 1 - (x + 0.9f) / 1.8f; break;
                    case 2: p = 1 - (y + 0.9f) / 1.8f; break;
                    case 3: p = (y + 0.9f) / 1.8f; break;
                    default: p = (x + 0.9f) / 1.8f; break;
                }
            }
            inner_[innerCount_++] = {p, ci, ringA, std::uint8_t(i), std::uint8_t(j)};
        }
    }
    // Ties in row order, so that the pixels of one column (or row) follow each other.
    std::sort(inner_, inner_ + innerCount_, [](const InnerPixel& a, const InnerPixel& b) {
        return a.p < b.p || (a.p == b.p && (a.j < b.j || (a.j == b.j && a.i < b.i)));
    });
}

// Colours the listed pixels whose p lies in from..to, both ends included. It needs inner_ sorted
// by p, for the search of the first pixel, the early loop end and the memos.
void GeoBarPainter::PaintInner(const GeoBarKey& key, float from, float to) {
    const float v = key.valueMilli / 1000.0f;
    const float aF = key.fillAlpha / 255.0f, aT = key.trackAlpha / 255.0f;
    const Rgb c1 = ToRgb(PaletteColor(key.color1)), c2 = ToRgb(PaletteColor(key.color2));
    const Rgb track = {18, 22, 28};
    const double tA = BarImageSeconds(key.tickStep);
    const BarAnimFrame frame = MakeBarAnimFrame(tA);
    const bool scroll = key.anim == kAnimScrollFlow;
    const int stripeShift = scroll ? int(std::lround(28 * tA)) : 0;
    const float scrollPhase = float(Frac(0.45 * tA));
    // The plasma and fire waves of each column and row.
    float waveX[kSide] = {}, waveY[kSide] = {};
    if (key.anim == kAnimPlasma || key.anim == kAnimFireHeat) {
        for (int n = 0; n < kSide; ++n) {
            const float f = (n + 0.5f) / kSide;
            waveX[n] = key.anim == kAnimPlasma ? PlasmaColumnWave(frame, f) : FireColumnWave(frame, f);
            if (key.anim == kAnimFireHeat) waveY[n] = FireRowWave(frame, f);
        }
    }

    auto stripe = [&](int i, int j) {
        int sum = j - stripeShift + i;
        // For negative sums this makes the bit test agree with the parity of sum / 8 truncated
        // toward zero: -3 becomes 4, no stripe; -8 becomes -1, a stripe.
        if (sum < 0) sum += 7;
        return (sum & 8) != 0;
    };
    // The inner colour is a function of p and of this class of the pixel's place (stripe colour,
    // darkened or glitched row); -1 where the place reaches further (gloss, plasma, fire heat,
    // the shimmer's band).
    auto placeClass = [&](int i, int j, float p) {
        if (key.pattern == kPatternGlossy || key.anim == kAnimPlasma || key.anim == kAnimFireHeat) return -1;
        // Bit 0 is the stripe colour and bit 1 the altered row, so classes run 0..3 and index the
        // four memos below.
        int c = key.pattern == kPatternHazard && stripe(i, j) ? 1 : 0;
        switch (key.anim) {
            case kAnimShimmer: {
                const float y = (j + 0.5f) / kSide;
                if (std::fabs(p - frame.sweep - (y - 0.5f) * 0.14f) < 0.14f) return -1;
                break;
            }
            case kAnimScanline: c |= j % 4 == 0 ? 2 : 0; break;
            case kAnimGlitch: c |= frame.glitchOn && (j / 5) % 9 == frame.glitchLine ? 2 : 0; break;
            default: break;
        }
        return c;
    };
    auto innerOf = [&](int i, int j, float p, Rgb& inner, float& innerA) {
        // The fill's end is a ramp 1 / 38 wide centred on v: at v = 0.5, p = 0.48 is fully
        // covered, 0.5 half and 0.52 not at all. The two limits keep an empty bar from showing
        // half a ramp at p = 0 and a full one from fading at p = 1.
        const float coverage = v <= 0.001f ? 0 : (v >= 0.999f ? 1 : Clamp01((v - p) * 38 + 0.5f));
        bool gap = false;
        // The last 18% of each tenth shows the track: p = 0.37 gives 0.7 and is filled, p = 0.39
        // gives 0.9 and is a gap.
        if (key.pattern >= kPatternSegmented) gap = Frac(10.0 * p) > 0.82;
        if (coverage <= 0.001f || gap) {
            inner = track;
            innerA = aT;
            return;
        }
        Rgb fill = c1;
        switch (key.pattern) {
            case kPatternGradient: {
                float m = Clamp01(p);
                if (scroll) m = Triangle(float(Frac(scrollPhase + m)));
                fill = Mix(c1, c2, m);
                break;
            }
            case kPatternHazard:
                if (stripe(i, j)) fill = c2;
                break;
            case kPatternGlossy: {
                const float y = 2 * (j + 0.5f) / kSide - 1;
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
        // A key has one animation, so waveX holds either the plasma or the fire wave and can serve
        // both places.
        ApplyBarAnimPixel(key.anim, frame, j, p, (i + 0.5f) / kSide, (j + 0.5f) / kSide, {waveX[i], waveX[i], waveY[j]},
                          fill.r, fill.g, fill.b);
        // Fill laid over track. With both alphas 0.5, a is 0.75 and the colours weigh 1/3 and 2/3.
        // The test below avoids dividing by an alpha near zero.
        const float a = aT * (1 - af) + af;
        if (a <= 0.001f) {
            inner = track;
        } else {
            const float wt = aT * (1 - af);
            inner = {(track.r * wt + fill.r * af) / a, (track.g * wt + fill.g * af) / a, (track.b * wt + fill.b * af) / a};
        }
        innerA = a;
    };

    // Per class, an inner colour and the last pixel painted with it: a pixel with the same
    // coverage and ring takes that pixel's bytes. The colour holds for one p, or, where nothing
    // but the coverage reads p (no gradient, no animation along the bar), for every wholly
    // covered pixel.
    struct Memo {
        bool valid;
        Rgb inner;
        float innerA;
        const InnerPixel* last;
    } byP[4] = {}, covered[4] = {};
    // A pattern or animation whose colour depends on p must be listed here, or the covered memo
    // would spread one pixel's colour over the whole fill.
    const bool readsP = key.pattern == kPatternGradient || key.anim == kAnimShimmer || key.anim == kAnimScanline ||
                        key.anim == kAnimRainbow;
    // Coverage falls as p grows, so the wholly covered pixels are the first ones.
    int coveredEnd = 0;
    if (!readsP && v >= 0.999f) {
        coveredEnd = innerCount_;
    } else if (!readsP && v > 0.001f) {
        coveredEnd = int(std::partition_point(inner_, inner_ + innerCount_, [&](const InnerPixel& e) {
                             return Clamp01((v - e.p) * 38 + 0.5f) == 1;
                         }) -
                         inner_);
    }
    float memoP = kNoPosition;
    for (int k = FirstAtOrAfter(inner_, innerCount_, from); k < innerCount_ && inner_[k].p <= to; ++k) {
        const InnerPixel& e = inner_[k];
        std::uint8_t* px = pixels_ + (std::size_t(e.j) * kSide + e.i) * 4;
        const int c = placeClass(e.i, e.j, e.p);
        Memo* m = nullptr;
        if (c >= 0) {
            // Gap pixels show the track even where coverage is full, so they must not share the
            // covered memo.
            const bool wholly = k < coveredEnd && !(key.pattern >= kPatternSegmented && Frac(10.0 * e.p) > 0.82);
            if (wholly) {
                m = &covered[c];
            } else {
                if (e.p != memoP) {
                    for (Memo& b : byP) b.valid = false;
                    memoP = e.p;
                }
                m = &byP[c];
            }
        }
        if (!m) {
            Rgb inner;
            float innerA;
            innerOf(e.i, e.j, e.p, inner, innerA);
            StorePixel(px, e.ringA, inner, innerA, e.ci);
            continue;
        }
        if (!m->valid) {
            innerOf(e.i, e.j, e.p, m->inner, m->innerA);
            m->valid = true;
            // Forgets the last pixel, whose bytes were painted with the previous colour and must
            // not be copied.
            m->last = nullptr;
        }
        if (m->last && m->last->ci == e.ci && m->last->ringA == e.ringA)
            std::copy_n(pixels_ + (std::size_t(m->last->j) * kSide + m->last->i) * 4, 4, px);
        else
            StorePixel(px, e.ringA, m->inner, m->innerA, e.ci);
        m->last = &e;
    }
}

void GeoBarPainter::Paint(const GeoBarKey& key) {
    // The painted_ test makes the first call paint even when its key equals the initial key_.
    if (painted_ && key == key_) return;
    const bool sameOutline =
        painted_ && key.style == key_.style && key.direction == key_.direction && key.border == key_.border;
    if (!sameOutline) TraceOutline(key);
    PaintSpan span = kWholeSpan;
    // With value and tick step taken from the new key, the comparison below tests all the other
    // settings.
    GeoBarKey moved = key_;
    moved.valueMilli = key.valueMilli;
    moved.tickStep = key.tickStep;
    if (sameOutline && moved == key) {
        // Only the value or the animation step changed.
        const bool timeMoved = !(TimeInputsOf(key_) == TimeInputsOf(key));
        if (!timeMoved && key.valueMilli == key_.valueMilli) {
            key_ = key;
            return;
        }
        // Pixels outside the old and new soft edges keep their coverage, so a pure value change
        // can leave them; timeMoved tells SpanBetween that the animation changed as well.
        span = SpanBetween(SoftEdgeCoverageBand(key_.valueMilli / 1000.0f), SoftEdgeCoverageBand(key.valueMilli / 1000.0f),
                           timeMoved);
    }
    PaintInner(key, span.from, span.to);
    key_ = key;
    painted_ = true;
}

}  // namespace mod_zones
