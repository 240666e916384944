/*
 * Paints the procedural tags pixel by pixel, scales pictures and readies texels for filtering, all
 * in buffers the caller owns and with no state kept between calls. PaintProceduralTag clears the
 * square, then PaintPixel writes the pixels that belong to the shape. For scaling, SourceTap gives
 * ResampleAlphaWeighted two source texels and a weight along each axis. PrepareTagTexels changes a
 * finished picture in place and keeps its marks in the caller's scratch.
 */
#include "spray/core/tag_pixels.h"

#include <cmath>
#include <cstring>

namespace mod_spray::core {

namespace {

struct Rgb {
    float r, g, b;
};
// Kinds 0..4; any other kind takes the colour of kind 0.
constexpr Rgb kTagColours[5] = {{45, 225, 75}, {185, 65, 240}, {245, 195, 30}, {40, 215, 235}, {190, 60, 60}};
constexpr float kRivalOpacity = 0.62f;
constexpr std::uint8_t kOutlineGrey = 18;
constexpr int kEmptyAlpha = 17;
constexpr int kBleedPasses = 4;

std::uint8_t Byte(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : static_cast<std::uint8_t>(v);
}

// Distance to the nearer of the glyph's two strokes: h and g measure to the diagonals (0.707 is
// about 1 / sqrt 2), j to a wavy horizontal. The strokes have no ends here; PaintPixel confines
// them to r < 0.76.
float GlyphDistance(int kind, float x, float y) {
    const float h = std::fabs((x - y) * 0.707f);
    const float g = std::fabs((x + y) * 0.707f);
    const float j = std::fabs(y + 0.08f * std::sin(4.0f * x));
    switch (kind) {
        case 0: return std::fmin(j, std::fabs(x));
        case 1: return std::fmin(g, j);
        case 2: return std::fmin(h, j);
        default: return std::fmin(g, h);
    }
}

// A return before the end leaves the pixel untouched, so the buffer must be zeroed beforehand.
void PaintPixel(int kind, int i, int j, std::uint8_t* out) {
    const float x = (j - 64) / 56.32f, y = (i - 64) / 56.32f;
    const float r = std::sqrt(x * x + y * y);
    const float theta = std::atan2(y, x);
    // A hash of column, row and kind instead of a random number, so a tag looks the same at each
    // painting. n runs from -0.5 to 0.5, and n > 0.42 holds for 21 of the 256 byte values: the
    // sparse specks.
    const std::uint32_t bits = (std::uint32_t(j) * 0x466F45Du) ^ (std::uint32_t(i) * 0x127409Fu) ^
                               (std::uint32_t(kind + 7) * 0x4F9FFB7u);
    const float n = float(bits & 0xFFu) / 255.0f - 0.5f;
    const float t = std::fabs(r - 0.78f + 0.06f * std::sin(float(kind) + 5.0f * theta));
    const float opacity = kind == kRivalTagKind ? kRivalOpacity : 1.0f;
    bool outline = false;
    float ring = 0.0f;
    // ring falls from 1 on the middle line to 0.4 at t = 0.12 and stays 0 beyond; both rims of the
    // band become outline.
    if (t < 0.12f) {
        outline = t > 0.085f;
        ring = 1.0f - t / 0.12f * 0.6f;
    }
    float alpha = 0.0f;
    if (r >= 0.76f) {
        if (t < 0.12f) {
            alpha = ring * opacity * 255.0f;
        } else if (r < 0.96f && n > 0.42f) {
            alpha = (1.0f - r) * 0.55f * 255.0f * opacity;
            // At r = 0.95 a rival speck has 0.05 * 0.55 * 255 * 0.62 = 4.3 and is dropped; the
            // other kinds keep theirs at about 7.
            if (kind == kRivalTagKind && alpha < 5.0f) return;
            outline = false;
        } else {
            return;
        }
    } else {
        const float m = GlyphDistance(kind, x, y);
        if (m < 0.14f) {
            const float strength = 1.0f - m / 0.14f * 0.45f;
            // Where ring and stroke overlap, the stronger one decides alpha and outline together.
            // At m = 0.07 the stroke has 1 - 0.5 * 0.45 = 0.775.
            if (ring < strength) {
                outline = m > 0.105f;
                alpha = strength * 255.0f;
            } else {
                alpha = ring * 255.0f;
            }
            alpha *= opacity;
        } else if (ring >= 0.2f) {
            alpha = ring * 255.0f * opacity;
        } else if (n > 0.42f && r > 0.35f) {
            alpha = (1.0f - r) * 0.55f * 255.0f * opacity;
            outline = false;
        } else {
            alpha = ring * 255.0f * opacity;
            if (static_cast<int>(alpha) <= 4) return;
        }
    }
    if (outline) {
        out[0] = out[1] = out[2] = kOutlineGrey;
    } else {
        const Rgb c = kind >= 1 && kind <= 4 ? kTagColours[kind] : kTagColours[0];
        const float v = n * 0.18f + 0.85f - y * 0.12f;
        out[0] = Byte(v * c.b);
        out[1] = Byte(v * c.g);
        out[2] = Byte(v * c.r);
    }
    out[3] = Byte(alpha);
}

}  // namespace

void PaintProceduralTag(int kind, std::uint8_t* bgra) {
    std::memset(bgra, 0, std::size_t(kProceduralSide) * kProceduralSide * 4);
    for (int i = 0; i < kProceduralSide; ++i)
        for (int j = 0; j < kProceduralSide; ++j) PaintPixel(kind, i, j, bgra + (std::size_t(i) * kProceduralSide + j) * 4);
}

float PictureAspect(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    const float a = float(width) / float(height);
    return a < 0.25f ? 0.25f : (a > 4.0f ? 4.0f : a);
}

// A source of 300 goes 64, 128, 256, 512; one of 5000 stops at 1024.
int TextureSide(int source) {
    int side = kMinTextureSide;
    while (side < source && side < kMaxTextureSide) side *= 2;
    return side;
}

namespace {

struct Tap {
    int i0, i1;
    float w1;  // weight of i1; i0 gets 1 - w1
};

Tap SourceTap(int target, int srcSize, int dstSize) {
    const float s = (target + 0.5f) * float(srcSize) / float(dstSize) - 0.5f;
    const float f = std::floor(s);
    if (f < 0.0f) return {0, srcSize > 1 ? 1 : 0, 0.0f};
    int i0 = static_cast<int>(f);
    if (i0 > srcSize - 1) i0 = srcSize - 1;
    const int i1 = i0 + 1 < srcSize ? i0 + 1 : srcSize - 1;
    return {i0, i1, s - f};
}

}  // namespace

void ResampleAlphaWeighted(const std::uint8_t* firstRow, int stride, int srcW, int srcH, std::uint8_t* dst, int dstW,
                           int dstH) {
    for (int y = 0; y < dstH; ++y) {
        const Tap ty = SourceTap(y, srcH, dstH);
        // The signed product lets a negative stride walk upwards from firstRow.
        const std::uint8_t* rows[2] = {firstRow + std::ptrdiff_t(ty.i0) * stride, firstRow + std::ptrdiff_t(ty.i1) * stride};
        const float wy[2] = {1.0f - ty.w1, ty.w1};
        for (int x = 0; x < dstW; ++x) {
            const Tap tx = SourceTap(x, srcW, dstW);
            const int cols[2] = {tx.i0, tx.i1};
            const float wx[2] = {1.0f - tx.w1, tx.w1};
            float a = 0.0f, sum[3] = {0, 0, 0};
            for (int ry = 0; ry < 2; ++ry) {
                for (int cx = 0; cx < 2; ++cx) {
                    const std::uint8_t* p = rows[ry] + std::size_t(cols[cx]) * 4;
                    const float wa = wy[ry] * wx[cx] * p[3];
                    a += wa;
                    for (int c = 0; c < 3; ++c) sum[c] += wa * p[c];
                }
            }
            std::uint8_t* out = dst + (std::size_t(y) * dstW + x) * 4;
            if (a <= 0.001f) {
                std::memset(out, 0, 4);
                continue;
            }
            // Dividing by the summed alpha undoes the weighting: opaque red mixed half and half
            // with a clear black texel stays 255 at alpha 128, where a plain mean would darken it
            // to 127.
            for (int c = 0; c < 3; ++c) out[c] = Byte(sum[c] / a + 0.5f);
            out[3] = Byte(a + 0.5f);
        }
    }
}

void PrepareTagTexels(std::uint8_t* bgra, int w, int h, std::uint8_t* scratch) {
    const std::size_t count = std::size_t(w) * h;
    std::uint8_t* set = scratch;
    std::uint8_t* before = scratch + count;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint8_t* p = bgra + k * 4;
        set[k] = p[3] > kEmptyAlpha;
        if (!set[k]) std::memset(p, 0, 4);
    }
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Neighbours are judged by this copy, so a texel filled in this pass lends no colour until
        // the next one, and the bleed grows one texel per pass whatever the scan order.
        std::memcpy(before, set, count);
        int filled = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t k = std::size_t(y) * w + x;
                if (before[k]) continue;
                int n = 0, sum[3] = {0, 0, 0};
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t nk = std::size_t(ny) * w + nx;
                        if (!before[nk]) continue;
                        ++n;
                        for (int c = 0; c < 3; ++c) sum[c] += bgra[nk * 4 + c];
                    }
                }
                if (n == 0) continue;
                // Alpha stays 0: the texel remains invisible and only lends its colour to
                // filtering.
                for (int c = 0; c < 3; ++c) bgra[k * 4 + c] = std::uint8_t(sum[c] / n);
                ++filled;
            }
        }
        if (filled == 0) break;
        // A filled texel is recognised by a colour other than black; one whose mean is black stays
        // unmarked and is tried again.
        for (std::size_t k = 0; k < count; ++k)
            if (!set[k] && (bgra[k * 4] | bgra[k * 4 + 1] | bgra[k * 4 + 2])) set[k] = 1;
    }
}

}  // namespace mod_spray::core
