/*
 * Checks a decoded picture's size and row stride against its buffer, then packs the rows top first
 * without padding.
 */
#include "frame_copy.h"

#include <cstring>

namespace mod_kirovideo::core {

bool IsAcceptedFrameSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxFrameDimension && height <= kMaxFrameDimension;
}

bool IsCopyableRgb32(int width, int height, std::int64_t stride, std::uint64_t bufferLength) {
    if (!IsAcceptedFrameSize(width, height)) return false;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    const std::uint64_t pitch = static_cast<std::uint64_t>(stride < 0 ? -stride : stride);
    // A zero stride fails the first test. The upper limit keeps height * pitch at or below 2^45,
    // so the product below cannot wrap.
    if (pitch < rowBytes || pitch > (std::uint64_t{1} << 32)) return false;
    // The last row is counted with its full pitch too: 1080 rows of 7680 bytes need 8294400.
    return static_cast<std::uint64_t>(height) * pitch <= bufferLength;
}

std::size_t FrameBytes(int width, int height) {
    return static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
}

void CopyRgb32TopDown(const std::uint8_t* src, int width, int height, std::int64_t stride, std::uint8_t* dst) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t pitch = static_cast<std::size_t>(stride < 0 ? -stride : stride);
    for (int row = 0; row < height; ++row) {
        // A negative stride means the buffer holds the bottom row first.
        const std::size_t sourceRow = stride > 0 ? static_cast<std::size_t>(row) : static_cast<std::size_t>(height - 1 - row);
        // `src` is the lowest address of the buffer for either sign of stride; with 3 rows and a
        // negative stride, output row 0 reads source row 2.
        std::memcpy(dst + static_cast<std::size_t>(row) * rowBytes, src + sourceRow * pitch, rowBytes);
    }
}

}  // namespace mod_kirovideo::core
