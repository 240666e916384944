/*
 * Finds the hole in a picture's frame by flooding inwards from the border. Pixels are first sorted
 * into solid and empty, then the flood marks the empty ones it can reach. The empty pixels left
 * over are enclosed, and one last scan gives their count and bounding box.
 */
#include "bar_picture_shape.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace mod_zones {

namespace {

constexpr int kEmptyAlpha = 40;
constexpr int kOpaqueAlpha = 200;
constexpr int kNearWhite = 239;

bool NearWhite(const std::uint8_t* px) { return px[0] >= kNearWhite && px[1] >= kNearWhite && px[2] >= kNearWhite; }

bool WhiteBackground(const std::uint8_t* bgra, int width, int height) {
    const std::size_t corners[4] = {0, std::size_t(width - 1), std::size_t(height - 1) * width,
                                    std::size_t(height - 1) * width + (width - 1)};
    int white = 0;
    for (std::size_t c : corners) {
        const std::uint8_t* px = bgra + c * 4;
        if (px[3] >= kOpaqueAlpha && NearWhite(px)) ++white;
    }
    return white >= 3;
}

}  // namespace

EnclosedArea FindEnclosedEmptyArea(const std::uint8_t* bgra, int width, int height) {
    EnclosedArea area;
    if (!bgra || width < kMinShapeSide || height < kMinShapeSide) return area;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // 0 solid, 1 empty and not reached from the border, 2 empty and reached.
    std::unique_ptr<std::uint8_t[]> state(new (std::nothrow) std::uint8_t[n]);
    // One entry per pixel is enough, because seed marks a pixel as reached before pushing it and
    // so never pushes it twice.
    std::unique_ptr<std::uint32_t[]> stack(new (std::nothrow) std::uint32_t[n]);
    if (!state || !stack) return area;
    const bool whiteBg = WhiteBackground(bgra, width, height);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* px = bgra + i * 4;
        // Without a white background near-white pixels stay solid, so white artwork in a
        // transparent picture can still form the frame.
        state[i] = (px[3] < kEmptyAlpha || (whiteBg && NearWhite(px))) ? 1 : 0;
    }
    std::size_t top = 0;
    const auto seed = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * width + x;
        if (state[i] != 1) return;
        state[i] = 2;
        stack[top++] = static_cast<std::uint32_t>(i);
    };
    for (int x = 0; x < width; ++x) {
        seed(x, 0);
        seed(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        seed(0, y);
        seed(width - 1, y);
    }
    // Only the four side neighbours are followed, so a frame whose pixels touch just at their
    // corners still holds the flood back.
    while (top > 0) {
        const std::uint32_t i = stack[--top];
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        if (x > 0) seed(x - 1, y);
        if (x + 1 < width) seed(x + 1, y);
        if (y > 0) seed(x, y - 1);
        if (y + 1 < height) seed(x, y + 1);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (state[std::size_t(y) * width + x] != 1) continue;
            // The first hit sets the box; starting from the zero defaults would pin both minimums
            // to 0. The maximums are inclusive: columns 10 to 19 give minX 10 and maxX 19.
            if (area.count == 0) {
                area.minX = area.maxX = x;
                area.minY = area.maxY = y;
            }
            area.minX = std::min(area.minX, x);
            area.maxX = std::max(area.maxX, x);
            area.minY = std::min(area.minY, y);
            area.maxY = std::max(area.maxY, y);
            ++area.count;
        }
    return area;
}

}  // namespace mod_zones
