/*
 * Turns decoded BGRA rows into images with bounded stored sides, then draws variants of them into
 * buffers the caller supplies. MakeCpuImage checks the source size, picks each stored side with
 * StoredSide, and either copies the rows or stretches them through Resample. Width and height are
 * chosen separately, so the stored picture may have other proportions than the source, whose size
 * is kept beside it. The two Build passes only read the image, and their output buffer must hold
 * ByteSize() bytes and be a separate one.
 */
#include "cpu_image.h"

#include <cmath>
#include <cstring>
#include <new>

namespace fk::pictures {

std::unique_ptr<std::uint8_t[]> AllocatePixels(std::size_t bytes) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]);
}

int StoredSide(int source, int maxSide) {
    // Doubles from 16 until the source fits or the limit is reached: 100 with a limit of 256 gives
    // 128, and 300 gives 256. The limit itself must be a power of two, since 300 with a limit of
    // 200 would return 200.
    int side = kMinStoredSide;
    while (side < source && side < maxSide) side *= 2;
    return side > maxSide ? maxSide : side;
}

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Resample(const std::uint8_t* firstRow, int stride, int sw, int sh, std::uint8_t* dst, int dw, int dh) {
    for (int y = 0; y < dh; ++y) {
        // Maps pixel centres, not corners, so the picture does not shift when scaled. Going from 4
        // rows to 8, row 1 samples 1.5 * 4 / 8 - 0.5 = 0.25, and row 0 gives -0.25, which is
        // clamped to 0.
        float sy = (y + 0.5f) * sh / dh - 0.5f;
        sy = sy < 0 ? 0 : (sy > sh - 1 ? float(sh - 1) : sy);
        const int y0 = int(std::floor(sy));
        // The last source row has no neighbour below and blends with itself, which keeps the read
        // inside the picture.
        const int y1 = Clamp(y0 + 1, 0, sh - 1);
        const float fy = sy - y0;
        // The offset is signed because a negative stride walks backwards through memory from the
        // first row.
        const std::uint8_t* row0 = firstRow + std::ptrdiff_t(y0) * stride;
        const std::uint8_t* row1 = firstRow + std::ptrdiff_t(y1) * stride;
        for (int x = 0; x < dw; ++x) {
            float sx = (x + 0.5f) * sw / dw - 0.5f;
            sx = sx < 0 ? 0 : (sx > sw - 1 ? float(sw - 1) : sx);
            const int x0 = int(std::floor(sx));
            const int x1 = Clamp(x0 + 1, 0, sw - 1);
            const float fx = sx - x0;
            std::uint8_t* out = dst + (std::size_t(y) * dw + x) * 4;
            for (int c = 0; c < 4; ++c) {
                const float top = row0[x0 * 4 + c] * (1 - fx) + row0[x1 * 4 + c] * fx;
                const float bottom = row1[x0 * 4 + c] * (1 - fx) + row1[x1 * 4 + c] * fx;
                const int v = int(std::lround(top * (1 - fy) + bottom * fy));
                out[c] = std::uint8_t(Clamp(v, 0, 255));
            }
        }
    }
}

}  // namespace

bool MakeCpuImage(const std::uint8_t* firstRow, int stride, int srcWidth, int srcHeight, int maxWidth,
                  int maxHeight, CpuImage& out) {
    if (!firstRow || srcWidth < kMinSourceSide || srcWidth > kMaxSourceSide || srcHeight < kMinSourceSide ||
        srcHeight > kMaxSourceSide)
        return false;
    const int w = StoredSide(srcWidth, maxWidth);
    const int h = StoredSide(srcHeight, maxHeight);
    // The pixels are built in a local buffer and moved into `out` at the end, so a failure leaves
    // the caller's image as it was.
    auto pixels = AllocatePixels(std::size_t(w) * h * 4);
    if (!pixels) return false;
    if (w == srcWidth && h == srcHeight) {
        // Rows are copied one at a time because the source stride may include padding or be
        // negative, while stored rows are packed.
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.get() + std::size_t(y) * w * 4, firstRow + std::ptrdiff_t(y) * stride, std::size_t(w) * 4);
    } else {
        Resample(firstRow, stride, srcWidth, srcHeight, pixels.get(), w, h);
    }
    out.width = w;
    out.height = h;
    out.srcWidth = srcWidth;
    out.srcHeight = srcHeight;
    out.pixels = std::move(pixels);
    return true;
}

void BuildRotatedBGRA(const CpuImage& image, float degrees, std::uint8_t* out) {
    if (image.Empty() || !out) return;
    const int w = image.width, h = image.height;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // The test is negated so that a NaN angle also ends in the plain copy.
    if (!(a >= 0.2f && a <= 359.8f)) {
        std::memcpy(out, image.pixels.get(), image.ByteSize());
        return;
    }
    // Output pixels whose source falls outside the picture are skipped below and keep this
    // transparent zero.
    std::memset(out, 0, image.ByteSize());
    const float rad = a * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // The centre lies between pixels for even sizes: a width of 16 gives 7.5.
    const float cx = (w - 1) * 0.5f, cy = (h - 1) * 0.5f;
    for (int y = 0; y < h; ++y) {
        const float dy = y - cy;
        for (int x = 0; x < w; ++x) {
            const float dx = x - cx;
            // Offset rotated by -angle: where this output pixel's colour comes from.
            const int sx = int(std::floor(cx + c * dx + s * dy + 0.5f));
            const int sy = int(std::floor(cy - s * dx + c * dy + 0.5f));
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            std::memcpy(out + (std::size_t(y) * w + x) * 4, image.pixels.get() + (std::size_t(sy) * w + sx) * 4, 4);
        }
    }
}

void BuildMaskedBarBGRA(const CpuImage& image, float value, int direction, std::uint8_t* out) {
    if (image.Empty() || !out) return;
    const int w = image.width, h = image.height;
    // Written as a negated comparison so that NaN counts as empty.
    if (!(value > 0.0f)) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    if (value <= 0.0005f) {
        std::memset(out, 0, image.ByteSize());
        return;
    }
    if (value >= 0.9995f) {
        std::memcpy(out, image.pixels.get(), image.ByteSize());
        return;
    }
    const bool horizontal = direction == 0 || direction == 1;
    // A value of 0.3 on a width of 16 fills 4.8 columns: four are kept whole, the fifth is scaled
    // by 0.8 and the rest become zero.
    const float filled = value * (horizontal ? w : h);
    const int whole = int(std::floor(filled));
    const float part = filled - whole;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance from the side the fill starts at, in whole pixels.
            int k;
            switch (direction) {
                case 1: k = w - 1 - x; break;
                case 2: k = h - 1 - y; break;
                case 3: k = y; break;
                default: k = x; break;
            }
            const float cover = k < whole ? 1.0f : (k == whole ? part : 0.0f);
            const std::uint8_t* src = image.pixels.get() + (std::size_t(y) * w + x) * 4;
            std::uint8_t* dst = out + (std::size_t(y) * w + x) * 4;
            // Alpha is scaled together with the colours; adding 0.5 rounds to the nearest byte.
            for (int ch = 0; ch < 4; ++ch) dst[ch] = std::uint8_t(src[ch] * cover + 0.5f);
        }
    }
}

}  // namespace fk::pictures
