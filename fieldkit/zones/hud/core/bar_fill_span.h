// Which pixels of a bar image a new key can change. Pixels are kept in order of their position p
// along the fill; a value change can only reach the positions where either value's fill edge lies,
// and an animation step only the positions either value fills.
#pragma once
#include <algorithm>
#include <limits>

namespace mod_zones {

// For one value: fill coverage is whole for p < full and nothing for p > empty.
struct CoverageBand {
    float full, empty;
};

// The soft edge of factor 38 of the geometric styles and of the fill area's ring and pie shapes;
// values of 0.001 or less fill nothing, 0.999 or more everything.
CoverageBand SoftEdgeCoverageBand(float value);

// The one-pixel edge of a fill cut along `pixels` columns or rows, p being the pixel's centre.
CoverageBand LinearCoverageBand(float value, int pixels);

// Positions [from, to] whose pixels are painted again.
struct PaintSpan {
    float from, to;
};

constexpr float kNoPosition = std::numeric_limits<float>::infinity();

inline PaintSpan SpanBetween(CoverageBand before, CoverageBand after, bool timeMoved) {
    return {timeMoved ? -kNoPosition : std::min(before.full, after.full), std::max(before.empty, after.empty)};
}

inline constexpr PaintSpan kWholeSpan{-kNoPosition, kNoPosition};

// First index of `items` (sorted by .p) whose p is not below `from`.
template <class Item>
int FirstAtOrAfter(const Item* items, int count, float from) {
    return int(std::lower_bound(items, items + count, from, [](const Item& a, float p) { return a.p < p; }) - items);
}

}  // namespace mod_zones
