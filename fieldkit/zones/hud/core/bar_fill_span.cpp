#include "bar_fill_span.h"

namespace mod_zones {

namespace {

// Far above the rounding of the positions and values (about 1e-7), far below a pixel.
constexpr float kSlack = 1e-3f;

}  // namespace

CoverageBand SoftEdgeCoverageBand(float value) {
    if (value <= 0.001f) return {-kNoPosition, -kNoPosition};
    if (value >= 0.999f) return {kNoPosition, kNoPosition};
    constexpr float kHalfEdge = 0.5f / 38;
    return {value - kHalfEdge - kSlack, value + kHalfEdge + kSlack};
}

CoverageBand LinearCoverageBand(float value, int pixels) {
    const float halfPixel = 0.5f / float(pixels);
    return {value - halfPixel - kSlack, value + halfPixel + kSlack};
}

}  // namespace mod_zones
