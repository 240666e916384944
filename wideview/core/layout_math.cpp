/*
 * Pure arithmetic without shared state. GaugeFill's bounds must stay in ascending order, because
 * each test relies on the earlier ones having failed.
 */
#include "layout_math.h"

namespace wideview {

float GaugeFill(float v) {
    if (v <= -100.0f) return 100.0f;
    if (v <= 0.0f) return -v;
    if (v <= 200.0f) return v / 2.0f;
    // Reaches 100 at v = 950; just above that the next piece starts again near 0.
    if (v <= 950.0f) return (v - 200.0f) * 0.13333334f;
    if (v < 1500.0f) return (v - 950.0f) * 0.18181819f;
    return 100.0f;
}

std::int32_t WrapOption(std::int32_t option, std::int32_t step, std::int32_t last) {
    const std::int32_t moved = option + step;
    if (moved < 0) return last;
    if (moved > last) return 0;
    return moved;
}

}  // namespace wideview
