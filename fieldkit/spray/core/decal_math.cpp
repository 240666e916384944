/*
 * Turns a spray spot on a wall into the sizes, colours and vertices that draw it. The spot's
 * normal gives a wall basis, cached in the spot; FitToWall probes the wall on a grid of 7 columns
 * by 5 rows and stores the offsets there. ComputeRecordLook then chooses size, lift, alpha and
 * colour for underlay, tag and brackets, and the Build functions make meshes from such values. The
 * world is reached only through the probe callback. Between calls this code itself keeps just a
 * fit counter and a reveal table built on first use.
 */
#include "spray/core/decal_math.h"

#include <algorithm>
#include <cstring>

namespace mod_spray::core {

namespace {

// Probe lines run from this far in front of the wall plane to as far behind it, 1.3 units in all.
constexpr float kProbeReach = 0.65f;
// Cosine limit: surfaces tilted more than about 69 degrees from the wall normal do not count as
// hits.
constexpr float kMinHitNormalDot = 0.35f;
constexpr float kMaxCellOffset = 0.45f;
constexpr float kMaxSurfaceOffset = 0.22f;
constexpr int kGapFillPasses = 4;
constexpr double kPi = 3.14159265358979323846;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Adds 0.5 to round to nearest: tint 0.72 at level 255 gives 184.1, so 184 in all three channels.
// The alpha byte stays 0, and NaN ends as black.
std::uint32_t Grey(float tint, float level) {
    const float v = tint * level + 0.5f;
    const std::uint32_t g = v >= 255.0f ? 255u : (v > 0.0f ? static_cast<std::uint32_t>(v) : 0u);
    return (g << 16) | (g << 8) | g;
}

// Row 0 is the top edge and column 0 the -right edge; row 2, column 3 is the spot's own position.
RwV3d CellPoint(const SpraySpot& s, const WallBasis& b, int r, int c, float halfW, float halfH) {
    const float across = (c / 6.0f - 0.5f) * 2.0f * halfW;
    const float down = (0.5f - r * 0.25f) * 2.0f * halfH;
    return s.pos + b.right * across + b.up * down;
}

// Gives unknown cells the mean of their known direct neighbours. Filling is in place, so a cell
// filled earlier in a pass feeds later ones: with column 0 at 0, column 3 at 0.3 and the next row
// unknown, column 1 of row 0 becomes 0 and column 2 becomes 0.15.
void FillGaps(bool (&known)[kGridCells], float (&value)[kGridCells]) {
    for (int pass = 0; pass < kGapFillPasses; ++pass) {
        bool filled = false;
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                const int k = r * kGridColumns + c;
                if (known[k]) continue;
                float sum = 0.0f;
                int n = 0;
                const int neighbours[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
                for (const auto& nb : neighbours) {
                    // Without the column test, column 0 would take the last cell of the row above
                    // as its left neighbour.
                    if (nb[0] < 0 || nb[0] >= kGridRows || nb[1] < 0 || nb[1] >= kGridColumns) continue;
                    const int nk = nb[0] * kGridColumns + nb[1];
                    if (!known[nk]) continue;
                    sum += value[nk];
                    ++n;
                }
                if (n == 0) continue;
                known[k] = true;
                value[k] = sum / n;
                filled = true;
            }
        }
        // A pass that fills nothing means the grid is complete or had no known cell, so further
        // passes would change nothing.
        if (!filled) return;
    }
}

std::uint32_t g_lastFitSerial = 0;

std::uint32_t NextFitSerial() {
    // Skips 0 when the counter wraps, so a serial of 0 is never handed out.
    if (++g_lastFitSerial == 0) g_lastFitSerial = 1;
    return g_lastFitSerial;
}

}  // namespace

WallBasis MakeWallBasis(RwV3d normal) {
    WallBasis b{};
    b.normal = NormalisedOrUp(normal, kMinNormalLength);
    // A normal close to the z axis would make the cross product with z nearly vanish, so y is the
    // reference from |z| = 0.92 on. For a wall normal (0, 1, 0), z is used, giving right = (-1, 0,
    // 0) and up = (0, 0, 1).
    const RwV3d reference = std::fabs(b.normal.z) >= 0.92f ? RwV3d{0, 1, 0} : RwV3d{0, 0, 1};
    b.right = NormalisedOrUp(Cross(reference, b.normal), kMinNormalLength);
    b.up = NormalisedOrUp(Cross(b.normal, b.right), kMinNormalLength);
    return b;
}

WallBasis CachedWallBasis(SpraySpot& s) {
    // Compares bytes, not floats: an unchanged NaN normal still matches and is not worked out on
    // every call, while 0.0 against -0.0 merely costs one rebuild.
    if (!s.basisReady || std::memcmp(&s.basisFrom, &s.normal, sizeof s.normal) != 0) {
        const WallBasis b = MakeWallBasis(s.normal);
        s.basis[0] = b.normal;
        s.basis[1] = b.right;
        s.basis[2] = b.up;
        s.basisFrom = s.normal;
        s.basisReady = 1;
    }
    return {s.basis[0], s.basis[1], s.basis[2]};
}

void FitToWall(SpraySpot& s, const WallBasis& b, float probeHalfW, float halfH, bool isPreview, LineProbe probe,
               void* context) {
    // A position that is not finite is marked fitted without probing; grid offsets and serial stay
    // as they were.
    if (!IsFinite(s.pos)) {
        s.surfaceFitted = 1;
        return;
    }
    bool known[kGridCells] = {};
    float value[kGridCells] = {};
    bool anyHit = false;
    float largest = 0.0f;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            // A preview probes rows 0, 2, 4 and columns 0, 3, 6: 9 lines instead of 35. FillGaps
            // supplies the cells between.
            if (isPreview && (r % 2 != 0 || c % 3 != 0)) continue;
            const RwV3d p = CellPoint(s, b, r, c, probeHalfW, halfH);
            RwV3d hitPos{}, hitNormal{};
            if (!probe(context, p + b.normal * kProbeReach, p - b.normal * kProbeReach, &hitPos,
                       &hitNormal))
                continue;
            // Written as a negated comparison so that a NaN dot product is rejected too.
            if (!(Dot(NormalisedOrUp(hitNormal, kMinNormalLength), b.normal) > kMinHitNormalDot)) continue;
            float offset = Dot(b.normal, hitPos - s.pos);
            // Signed distance from the wall plane, positive towards the viewer's side; a value
            // that is not finite becomes the deepest allowed, -0.45.
            offset = IsFinite(offset) ? Clamp(offset, -kMaxCellOffset, kMaxCellOffset) : -kMaxCellOffset;
            const int k = r * kGridColumns + c;
            known[k] = true;
            value[k] = offset;
            // Starts from 0, so a wall lying wholly behind the plane leaves it at 0.
            largest = std::fmax(largest, offset);
            anyHit = true;
        }
    }
    FillGaps(known, value);
    // Cells that are still unknown lie flat on the wall plane.
    for (int k = 0; k < kGridCells; ++k) s.gridOffsets[k] = known[k] ? value[k] : 0.0f;
    s.fitSerial = NextFitSerial();
    s.gridHasHits = anyHit;
    s.surfaceOffset = Clamp(largest, 0.0f, kMaxSurfaceOffset);
    // A placed spot without a single hit stays unfitted, whereas a preview counts as fitted either
    // way.
    s.surfaceFitted = anyHit || isPreview;
}

Lifts ComputeLifts(const SpraySpot& s, float distance) {
    // Lift grows with distance beyond 18 units and is capped at 0.14: at 38 it adds 20 * 0.003 =
    // 0.06.
    const float distLift = IsFinite(distance) ? Clamp((distance - 18.0f) * 0.003f, 0.0f, 0.14f) : 0.0f;
    // The underlay is drawn at the tag lift and the tag at the top lift, so the tag stays 0.006 in
    // front. Brackets have no per-vertex offsets and therefore carry the surface offset in their
    // lift.
    Lifts l{0.009f + distLift, 0.015f + distLift, s.surfaceOffset + 0.022f + distLift};
    // Without hits the grid offsets cannot follow the surface, so the whole decal is raised
    // instead.
    if (!s.gridHasHits) {
        l.tag += s.surfaceOffset;
        l.top += s.surfaceOffset;
    }
    return l;
}

// Expects x in 0..1, where it eases from 0 to 1 with flat ends; callers keep to that range.
float SmoothStep(float x) { return (3.0f - 2.0f * x) * x * x; }

// Dims to 0.72 at night with eased ramps from 5 to 8 and 19 to 22 hours: 6:30 gives 0.72 + 0.28 *
// 0.5 = 0.86. An hour above 23 counts as full daylight.
float NightTint(int hours, int minutes) {
    if (hours > 23) return 1.0f;
    if (minutes > 59) minutes = 0;
    const float t = hours + minutes / 60.0f;
    if (t < 5.0f || t >= 22.0f) return 0.72f;
    if (t < 8.0f) return 0.72f + 0.28f * SmoothStep((t - 5.0f) / 3.0f);
    if (t >= 19.0f) return 1.0f - 0.28f * SmoothStep((t - 19.0f) / 3.0f);
    return 1.0f;
}

RecordLook ComputeRecordLook(const SpraySpot& s, bool isPreview, const LookInputs& in) {
    RecordLook look{};
    const float f = DistanceFade(in.distance);
    // Returns the zeroed look, with no part switched on, when the spot has faded out; the negated
    // test also catches NaN.
    if (!(f > 0.01f)) return look;
    const Lifts lifts = ComputeLifts(s, in.distance);
    const float halfW = HalfSize(s.width);
    // Aspect is width over height, so an aspect of 2 halves the height; it must not be zero.
    const float halfH = halfW / in.tagAspect;
    const float halfU = HalfSize(UnderlaySize(s));
    const float halfUH = halfU / in.underlayAspect;
    const double now = in.nowMs;
    if (isPreview) {
        const float mp = std::fmax(in.nightTint, 0.88f);
        if (s.underlay > 0) look.underlay = {true, halfU, halfUH, lifts.tag, 1.0f, false, 0.5f * f, Grey(mp, 232.0f)};
        // Swings between 0.64 and 0.92, about once every 1.26 seconds.
        const float pulse = 0.78f + 0.14f * static_cast<float>(std::sin(now * 0.005));
        look.tag = {true, halfW, halfH, lifts.top, 1.0f, false, pulse * f, Grey(mp, 255.0f)};
        const float bracketAlpha = (175.0f + 70.0f * static_cast<float>(std::sin(now * 0.007))) * f;
        // Clamped before the cast because the value is shifted into the alpha byte, where anything
        // above 255 would lose its high bits.
        const std::uint32_t a = static_cast<std::uint32_t>(Clamp(std::trunc(bracketAlpha), 0.0f, 255.0f));
        look.brackets = {true, halfW + 0.05f, halfH + 0.05f, lifts.bracket, (a << 24) | (60u << 16) | (235u << 8) | 160u};
        return look;
    }
    const float p = s.progress;
    if (s.underlay > 0 && p < 0.98f) {
        // The underlay fades as the tag appears: alpha is 0.9 at progress 0 and 0.486 at 0.5,
        // before the distance fade.
        const float a = f * std::fmin(0.9f, (1.0f - 0.92f * p) * 0.9f);
        look.underlay = {true, halfU, halfUH, lifts.tag, 1.0f, false, a > 0.0f ? a : 0.0f, Grey(in.nightTint, 234.0f)};
    }
    if (p > 0.005f) {
        std::uint32_t rgb = Grey(in.nightTint, 255.0f);
        // Held unsigned, so a doneMs later than now gives a huge value and fails the 649 ms test
        // below.
        const std::uint32_t since = in.nowMs - s.doneMs;
        if (p >= 1.0f && s.doneMs != 0 && since <= 649u) {
            // Half a sine wave over 650 ms: red and green rise from 220 to 255 at 325 ms and fall
            // back while blue stays at 255. The result replaces the night tint during the flash.
            const double x = 220.0 + 35.0 * std::sin(since / 650.0 * kPi);
            const std::uint32_t c = x >= 255.0 ? 255u : static_cast<std::uint32_t>(x);
            rgb = (c << 16) | (c << 8) | 255u;
        }
        look.tag = {true, halfW, halfH, lifts.top, p, true, 0.97f * f, rgb};
    }
    return look;
}

namespace {

// Low values are revealed first. The u and 1 - v terms make the reveal run roughly from low u and
// high v to the opposite corner, with the sine roughening its edge.
float RevealPattern(float u, float v) {
    return ((1.0f - v) * 0.35f + u * 0.55f + 0.1f * std::sin(9.0f * u + 7.0f * v)) * 0.72f;
}

float RevealAlphaOfPattern(float alpha, float reveal, float pattern) {
    // Soft edge 0.36 wide: reveal 0.5 at pattern 0.36 gives e = 0.83 and about 0.93 of the alpha.
    // The pattern never exceeds 0.72, so at reveal 1 e is at least 1.66 and the vertex has its
    // full alpha.
    const float e = (reveal * 1.32f - pattern) / 0.36f;
    if (!IsFinite(e) || e < 0.0f) return 0.0f;
    return alpha * SmoothStep(std::fmin(e, 1.0f));
}

// The reveal pattern at every grid vertex: it depends on the vertex alone, so it is worked out
// once instead of for every vertex of every revealing tag in every frame.
struct GridPattern {
    float at[kGridCells];
    GridPattern() {
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridColumns; ++c) at[r * kGridColumns + c] = RevealPattern(c / 6.0f, r * 0.25f);
    }
};

const GridPattern& TheGridPattern() {
    static const GridPattern pattern;
    return pattern;
}

}  // namespace

float RevealAlpha(float alpha, float reveal, float u, float v) {
    return RevealAlphaOfPattern(alpha, reveal, RevealPattern(u, v));
}

// Uses the precomputed table, so cell must lie in 0..kGridCells - 1; it is not checked.
float RevealAlphaAtCell(float alpha, float reveal, int cell) {
    return RevealAlphaOfPattern(alpha, reveal, TheGridPattern().at[cell]);
}

std::uint32_t VertexColour(std::uint32_t rgb, float alpha) {
    const float v = alpha * 255.0f;
    // Returns rgb unchanged here, so its own top byte serves as alpha; that byte is 0 for colours
    // made by Grey.
    if (!IsFinite(v) || v < 0.0f) return rgb;
    const std::uint32_t a = v >= 255.0f ? 255u : static_cast<std::uint32_t>(v);
    return (a << 24) | (rgb & 0xFFFFFFu);
}

void BuildGridIndices(std::uint16_t (&indices)[kGridIndexCount]) {
    int i = 0;
    for (int band = 0; band < kGridRows - 1; ++band) {
        for (int k = 0; k < kGridColumns - 1; ++k) {
            const std::uint16_t q = static_cast<std::uint16_t>(band * kGridColumns + k);
            // Two triangles per cell; the fixed + 7 and + 8 step to the next row and hold only for
            // 7 columns. The first cell gives 0, 1, 8 and 0, 8, 7.
            const std::uint16_t tri[6] = {q, std::uint16_t(q + 1), std::uint16_t(q + 8),
                                          q, std::uint16_t(q + 8), std::uint16_t(q + 7)};
            for (std::uint16_t t : tri) indices[i++] = t;
        }
    }
}

void BuildDecalVertices(host::RwIm3DVertex (&out)[kGridCells], RwV3d centre, const WallBasis& b, float halfW,
                        float halfH, float lift, float reveal, bool revealMode, float alpha, std::uint32_t rgb,
                        const float* offsets) {
    // From 0.999 on the tag counts as fully revealed and all vertices share the flat colour.
    const bool revealing = revealMode && reveal < 0.999f;
    const GridPattern* pattern = revealing ? &TheGridPattern() : nullptr;
    const std::uint32_t flatColour = VertexColour(rgb, alpha);
    // The terms of a column and of a row are the same for every vertex in it.
    RwV3d across[kGridColumns];
    for (int c = 0; c < kGridColumns; ++c) across[c] = b.right * (halfW * (c / 6.0f - 0.5f) * 2.0f);
    RwV3d down[kGridRows];
    for (int r = 0; r < kGridRows; ++r) down[r] = b.up * (halfH * (0.5f - r * 0.25f) * 2.0f);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int k = r * kGridColumns + c;
            // Null offsets give a flat decal at the plain lift.
            const float raise = lift + (offsets ? offsets[k] : 0.0f);
            const RwV3d p = centre + across[c] + down[r];
            out[k].position = p + b.normal * raise;
            out[k].normal = b.normal;
            out[k].color = pattern ? VertexColour(rgb, RevealAlphaOfPattern(alpha, reveal, pattern->at[k])) : flatColour;
            out[k].u = c / 6.0f;
            out[k].v = r * 0.25f;
        }
    }
}

void BuildBracketMesh(host::RwIm3DVertex (&out)[kBracketVertexCount], std::uint16_t (&indices)[kBracketIndexCount],
                      RwV3d centre, const WallBasis& b, float halfW, float halfH, float lift, std::uint32_t argb) {
    float arm = std::fmin(halfW, halfH) * 0.28f;
    float thick = 0.014f;
    if (!IsFinite(arm)) {
        arm = 0.08f;
    } else {
        // Half sizes of 0.5 give an arm of 0.14 and a thickness of 0.0196; the limits keep
        // brackets visible on tiny tags and modest on large ones.
        arm = Clamp(arm, 0.08f, 0.28f);
        thick = Clamp(arm * 0.14f, 0.014f, 0.032f);
    }
    const float w = halfW, h = halfH, a = arm, t = thick;
    // Each row is x0, y0, x1, y1 in wall units, x along right and y along up. A corner takes one
    // flat and one upright bar, which overlap in a square of side t.
    const float rects[8][4] = {
        {-w, h - t, a - w, h},  {-w, h - a, t - w, h},    // top left
        {w - a, h - t, w, h},   {w - t, h - a, w, h},     // top right
        {-w, -h, a - w, t - h}, {-w, -h, t - w, a - h},   // bottom left
        {w - a, -h, w, t - h},  {w - t, -h, w, a - h},    // bottom right
    };
    const RwV3d origin = centre + b.normal * lift;
    for (int q = 0; q < 8; ++q) {
        const float corners[4][2] = {{rects[q][0], rects[q][1]}, {rects[q][2], rects[q][1]},
                                     {rects[q][2], rects[q][3]}, {rects[q][0], rects[q][3]}};
        for (int k = 0; k < 4; ++k) {
            host::RwIm3DVertex& v = out[q * 4 + k];
            v.position = origin + b.right * corners[k][0] + b.up * corners[k][1];
            v.normal = b.normal;
            v.color = argb;
            v.u = 0.0f;
            v.v = 0.0f;
        }
        // Four vertices per bar, so bar 1 starts at vertex 4 and uses 4, 5, 6 and 4, 6, 7.
        const std::uint16_t base = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t tri[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                      base, std::uint16_t(base + 2), std::uint16_t(base + 3)};
        for (int k = 0; k < 6; ++k) indices[q * 6 + k] = tri[k];
    }
}

}  // namespace mod_spray::core
