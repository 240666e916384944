/*
 * Widens a FOV by a factor looked up from the screen's aspect ratio. WidenFov walks kRows from top
 * to bottom, Matches checks both edges of each row, and narrow rows further down override the
 * broad ones above them. No state is kept between calls.
 */
#include "fov_table.h"

#include <limits>

namespace aspectfix {

namespace {

enum class Edge { Open, Closed };

struct FovRow {
    double low;
    Edge lowEdge;
    double high;
    Edge highEdge;
    double multiplier;
    float halfFovFactor;
};

constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

// Aspect bounds compared in double precision; 1.18, 1.14, 1.2 and 1.27 are the float values.
constexpr FovRow kRows[] = {
    {2.0, Edge::Open, kNoUpperBound, Edge::Open, 1.777777777777778, 0.8888889f},
    {1.77, Edge::Closed, 2.0, Edge::Closed, 1.265, 0.6325f},
    {1.5, Edge::Open, 1.7, Edge::Open, static_cast<double>(1.18f), 0.59f},
    {1.49, Edge::Open, 1.51, Edge::Open, static_cast<double>(1.14f), 0.57f},
    {1.66, Edge::Closed, 1.67, Edge::Closed, static_cast<double>(1.2f), 0.6f},
    {1.77083, Edge::Closed, 1.77085, Edge::Closed, static_cast<double>(1.27f), 0.635f},
    {1.5625, Edge::Closed, 1.5625, Edge::Closed, static_cast<double>(1.14f), 0.57f},
    {1.7, Edge::Closed, 1.71, Edge::Closed, 1.25, 0.625f},
    {1.77864, Edge::Closed, 1.77869, Edge::Closed, static_cast<double>(1.27f), 0.635f},
};

// An aspect of exactly 2.0 fails the first row's open edge but passes the second row's closed one,
// so it gets 1.265.
bool Matches(const FovRow& row, double a) {
    const bool aboveLow = row.lowEdge == Edge::Closed ? a >= row.low : a > row.low;
    const bool belowHigh = row.highEdge == Edge::Closed ? a <= row.high : a < row.high;
    return aboveLow && belowHigh;
}

}  // namespace

FovWidening WidenFov(float fov, float aspect, bool blocked) {
    // Stands when no row matches, as at 4:3 or between 1.71 and 1.77.
    FovWidening result{fov, 0.5f};
    if (blocked) return result;
    const double a = aspect;
    // No early exit: 1366x768 (about 1.778646) matches the 1.77 row and then the 1.77864 row, so
    // 1.27 replaces 1.265.
    for (const FovRow& row : kRows) {
        if (Matches(row, a)) {
            result = {static_cast<float>(static_cast<double>(fov) * row.multiplier), row.halfFovFactor};
        }
    }
    return result;
}

}  // namespace aspectfix
