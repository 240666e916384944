#include "yuv.h"

#include "frame_copy.h"

namespace mod_kirovideo::core {

namespace {

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

void Store(std::uint8_t* out, int y, int u, int v) {
    const Bgrx p = YuvToBgrx(y, u, v);
    out[0] = p.b;
    out[1] = p.g;
    out[2] = p.r;
    out[3] = p.x;
}

int HalfUp(int n) { return (n + 1) / 2; }

}  // namespace

Bgrx YuvToBgrx(int y, int u, int v) {
    const int c = 298 * (y - 16) + 128;
    const int d = u - 128;
    const int e = v - 128;
    return {Clamp255((c + 516 * d) >> 8), Clamp255((c - 100 * d - 208 * e) >> 8), Clamp255((c + 409 * e) >> 8), 0xFF};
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
                for (int x = 0; x < width; ++x) Store(out + x * 4, yRow[x], uv[(x / 2) * 2], uv[(x / 2) * 2 + 1]);
                break;
            }
            case YuvLayout::kI420:
            case YuvLayout::kYv12: {
                const std::uint8_t* first = src + lumaBytes + chromaRow * chromaStride;
                const std::uint8_t* second = first + chromaPlane;
                const std::uint8_t* u = layout == YuvLayout::kI420 ? first : second;
                const std::uint8_t* v = layout == YuvLayout::kI420 ? second : first;
                for (int x = 0; x < width; ++x) Store(out + x * 4, yRow[x], u[x / 2], v[x / 2]);
                break;
            }
            case YuvLayout::kYuy2:
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* pair = yRow + (x / 2) * 4;
                    Store(out + x * 4, pair[(x & 1) * 2], pair[1], pair[3]);
                }
                break;
        }
    }
    return true;
}

}  // namespace mod_kirovideo::core
