// The shape of a custom bar picture as the fill area sees it: its stored and file sizes and the
// empty area its frame encloses (the hole the fill shows through).
#pragma once
#include <cstdint>

namespace mod_zones {

// Bounding box and pixel count of the enclosed empty pixels; count 0 when there are none.
struct EnclosedArea {
    int count = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct BarPictureShape {
    int width = 0, height = 0;         // stored size the area is measured in
    int srcWidth = 0, srcHeight = 0;   // size of the file's picture
    EnclosedArea area;
};

constexpr int kMinShapeSide = 8;

// Empty pixels of a BGRA picture (rows top to bottom) that no path of empty pixels through left,
// right, up and down neighbours connects to the border. A pixel is empty when its alpha is below
// 40, or, when at least three of the four corners are opaque near-white, also when it is itself
// near-white. Nothing for pictures under 8 x 8 or when the work memory cannot be had.
EnclosedArea FindEnclosedEmptyArea(const std::uint8_t* bgra, int width, int height);

}  // namespace mod_zones
