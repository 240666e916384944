// Decoder pictures in YUV layouts turned into 32-bit BGRX rows (top row first), for decoders that
// refuse to deliver RGB32. BT.601 studio range, the decoders' default for these layouts.
#pragma once
#include <cstddef>
#include <cstdint>

namespace mod_kirovideo::core {

enum class YuvLayout {
    kNv12,  // Y plane, then one plane of interleaved U, V at half size
    kI420,  // Y plane, U plane, V plane (also IYUV)
    kYv12,  // Y plane, V plane, U plane
    kYuy2,  // packed Y0 U Y1 V
};

struct Bgrx {
    std::uint8_t b, g, r, x;
};

Bgrx YuvToBgrx(int y, int u, int v);

// Bytes a picture of this layout needs from its first byte; 0 when the stride is too small for
// the width or a size is not positive.
std::uint64_t YuvBytesNeeded(YuvLayout layout, int width, int height, int stride);

// Converts into dst (width * height pixels). False, with nothing written, when the source is
// shorter than YuvBytesNeeded or the geometry is refused.
bool ConvertYuvToBgrx(YuvLayout layout, const std::uint8_t* src, std::size_t srcLength, int width, int height,
                      int stride, std::uint8_t* dst);

}  // namespace mod_kirovideo::core
