/*
 * Turns pictures in four YUV layouts into BGRX bytes with integer arithmetic. ConvertYuvToBgrx has
 * YuvBytesNeeded check geometry and source length before it writes anything, then finds the luma
 * and chroma of each row by layout and hands them to the shared pair and pixel steps. Two
 * neighbouring pixels share one chroma pair, and in the planar layouts two neighbouring rows share
 * one chroma row. Nothing is kept between calls.
 */
#include "yuv.h"

#include "frame_copy.h"

namespace mod_kirovideo::core {

namespace {

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Chroma terms shared by the two pixels of a pair.
struct Chroma {
    int b, g, r;
};
// The factors are scaled by 256, so 409 means about 1.6. Chroma is centred on 128: u = v = 128
// makes all three terms 0 and leaves a grey.
Chroma ChromaOf(int u, int v) {
    const int d = u - 128;
    const int e = v - 128;
    return {516 * d, -100 * d - 208 * e, 409 * e};
}

void Store(std::uint8_t* out, int y, const Chroma& c) {
    // Luma runs from 16 to 235: y = 235 gives 298 * 219 + 128 = 65390, which the shift by 8 turns
    // into 255. The added 128 rounds to nearest.
    const int luma = 298 * (y - 16) + 128;
    out[0] = Clamp255((luma + c.b) >> 8);
    out[1] = Clamp255((luma + c.g) >> 8);
    out[2] = Clamp255((luma + c.r) >> 8);
    out[3] = 0xFF;
}

// One row: luma from yRow, chroma pair i from chromaAt(i) as (u, v).
template <class ChromaAt>
void ConvertRow(const std::uint8_t* yRow, int width, std::uint8_t* out, ChromaAt chromaAt) {
    for (int x = 0; x < width; x += 2) {
        const Chroma c = chromaAt(x / 2);
        Store(out + x * 4, yRow[x], c);
        // An odd width ends in a pair with one pixel; storing a second would write past the row.
        if (x + 1 < width) Store(out + x * 4 + 4, yRow[x + 1], c);
    }
}

// Rounds up so that an odd last column or row keeps its chroma: 5 gives 3.
int HalfUp(int n) { return (n + 1) / 2; }

}  // namespace

Bgrx YuvToBgrx(int y, int u, int v) {
    std::uint8_t out[4];
    Store(out, y, ChromaOf(u, v));
    return {out[0], out[1], out[2], out[3]};
}

std::uint64_t YuvBytesNeeded(YuvLayout layout, int width, int height, int stride) {
    if (!IsAcceptedFrameSize(width, height) || stride <= 0) return 0;
    const std::uint64_t s = static_cast<std::uint64_t>(stride);
    const std::uint64_t h = static_cast<std::uint64_t>(height);
    const std::uint64_t chromaRows = static_cast<std::uint64_t>(HalfUp(height));
    const std::uint64_t chromaWidth = static_cast<std::uint64_t>(HalfUp(width));
    switch (layout) {
        case YuvLayout::kNv12:
            if (s < 2 * chromaWidth) return 0;
            return s * h + s * chromaRows;
        case YuvLayout::kI420:
        case YuvLayout::kYv12:
            if (s / 2 < chromaWidth) return 0;
            // Each chroma row takes half the stride, rounded down: height 4 at stride 4 needs 16 +
            // 2 * 2 * 2 = 24 bytes.
            return s * h + 2 * (s / 2) * chromaRows;
        case YuvLayout::kYuy2:
            if (s < 4 * chromaWidth) return 0;
            return s * h;
    }
    return 0;
}

bool ConvertYuvToBgrx(YuvLayout layout, const std::uint8_t* src, std::size_t srcLength, int width, int height,
                      int stride, std::uint8_t* dst) {
    const std::uint64_t needed = YuvBytesNeeded(layout, width, height, stride);
    if (!src || !dst || needed == 0 || needed > srcLength) return false;
    const std::size_t s = static_cast<std::size_t>(stride);
    const std::size_t lumaBytes = s * static_cast<std::size_t>(height);
    const std::size_t chromaStride = s / 2;
    const std::size_t chromaPlane = chromaStride * static_cast<std::size_t>(HalfUp(height));
    for (int row = 0; row < height; ++row) {
        std::uint8_t* out = dst + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        const std::uint8_t* yRow = src + static_cast<std::size_t>(row) * s;
        const std::size_t chromaRow = static_cast<std::size_t>(row / 2);
        switch (layout) {
            case YuvLayout::kNv12: {
                const std::uint8_t* uv = src + lumaBytes + chromaRow * s;
                ConvertRow(yRow, width, out, [uv](int i) { return ChromaOf(uv[i * 2], uv[i * 2 + 1]); });
                break;
            }
            case YuvLayout::kI420:
            case YuvLayout::kYv12: {
                const std::uint8_t* first = src + lumaBytes + chromaRow * chromaStride;
                // Both planar layouts store the chroma planes back to back and differ only in
                // which comes first.
                const std::uint8_t* second = first + chromaPlane;
                const std::uint8_t* u = layout == YuvLayout::kI420 ? first : second;
                const std::uint8_t* v = layout == YuvLayout::kI420 ? second : first;
                ConvertRow(yRow, width, out, [u, v](int i) { return ChromaOf(u[i], v[i]); });
                break;
            }
            case YuvLayout::kYuy2:
                for (int x = 0; x < width; x += 2) {
                    const std::uint8_t* pair = yRow + (x / 2) * 4;
                    const Chroma c = ChromaOf(pair[1], pair[3]);
                    Store(out + x * 4, pair[0], c);
                    if (x + 1 < width) Store(out + x * 4 + 4, pair[2], c);
                }
                break;
        }
    }
    return true;
}

}  // namespace mod_kirovideo::core
