// Pictures as CPU images: power-of-two sizes, BGRA bytes (B, G, R, A per pixel, rows top to
// bottom), and the rotation and fill-mask passes made on them before upload.
#pragma once
#include <cstdint>
#include <memory>

namespace fk::pictures {

struct CpuImage {
    int width = 0, height = 0;         // stored size, powers of two
    int srcWidth = 0, srcHeight = 0;   // size of the file's picture
    std::unique_ptr<std::uint8_t[]> pixels;  // width * height * 4

    bool Empty() const { return !pixels; }
    std::size_t ByteSize() const { return std::size_t(width) * std::size_t(height) * 4; }
};

constexpr int kMinSourceSide = 2;
constexpr int kMaxSourceSide = 4096;
constexpr int kMinStoredSide = 16;

// Byte buffer of `bytes` bytes, or null when memory is short (never throws).
std::unique_ptr<std::uint8_t[]> AllocatePixels(std::size_t bytes);

// Smallest power of two >= `source`, at least 16, at most `maxSide`.
int StoredSide(int source, int maxSide);

// Builds `out` from 32-bit BGRA rows (`stride` bytes apart, negative for bottom-up rows): a
// copy when the stored size equals the source size, else a bilinear resample. False when the
// source size is outside 2..4096 per side or memory is short.
bool MakeCpuImage(const std::uint8_t* firstRow, int stride, int srcWidth, int srcHeight, int maxWidth,
                  int maxHeight, CpuImage& out);

// `out` (width * height * 4) becomes the picture rotated by `degrees` about its centre;
// angles within 0.2 degrees of a full turn copy it unchanged.
void BuildRotatedBGRA(const CpuImage& image, float degrees, std::uint8_t* out);

// `out` becomes the picture cut to `value` (0..1) along `direction` (0 left to right, 1 right to
// left, 2 bottom to top, 3 top to bottom); the boundary column or row is scaled by its coverage.
void BuildMaskedBarBGRA(const CpuImage& image, float value, int direction, std::uint8_t* out);

}  // namespace fk::pictures
