// Bounds of a decoded RGB32 picture before it is copied into the shared frame buffer. Sizes are
// computed in 64 bits and the dimensions capped, so a crafted file can neither over-read the
// decoder's buffer nor overflow the size of ours.
#pragma once
#include <cstddef>
#include <cstdint>

namespace mod_kirovideo::core {

constexpr int kMaxFrameDimension = 8192;

bool IsAcceptedFrameSize(int width, int height);

// True when a picture of width x height with this row stride (negative: bottom row first) lies
// within bufferLength bytes and every row holds width * 4 bytes.
bool IsCopyableRgb32(int width, int height, std::int64_t stride, std::uint64_t bufferLength);

// Bytes of the shared frame buffer: width * 4 * height.
std::size_t FrameBytes(int width, int height);

// Copies the rows top row first into dst (width * 4 bytes a row, no padding). Only after
// IsCopyableRgb32 accepted the same values.
void CopyRgb32TopDown(const std::uint8_t* src, int width, int height, std::int64_t stride, std::uint8_t* dst);

}  // namespace mod_kirovideo::core
