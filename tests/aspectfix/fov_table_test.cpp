// The FOV table row by row at the boundaries of A, with and without the host's block byte.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fov_table.h"
#include "core/hud_scale.h"

namespace {

using aspectfix::WidenFov;

// One aspect with its expected result. The names list the rows whose bounds match; where several
// match, the highest-numbered one decides, so 1.51f matches rows 3 and 4 and gets 1.14.
struct FovCase {
    const char* name;
    float aspect;
    double multiplier;  // 0: unchanged
    // Half of the multiplier: 1.265 gives 0.6325, and an unchanged FOV gives 0.5.
    float half;
};

float A(int w, int h) { return aspectfix::AspectOf(w, h); }

// Up and Down move to the adjacent float, the smallest step that can cross a bound. The second
// argument only sets the direction, so it must lie beyond every aspect used.
float Up(float a) { return std::nextafter(a, 10.0f); }
float Down(float a) { return std::nextafter(a, 0.0f); }

// Rows written with an f suffix hold the float's value widened to double, not the exact decimal.
// The distinction matters because the results are compared for exact equality.
constexpr double kRow1 = 1.777777777777778, kRow2 = 1.265, kRow3 = 1.18f, kRow4 = 1.14f, kRow5 = 1.2f,
                 kRow6 = 1.27f, kRow7 = 1.14f, kRow8 = 1.25, kRow9 = 1.27f;

// The aspect is a float and the bounds doubles: 1.66f lies below 1.66, 1.7f above 1.7.
const FovCase kCases[] = {
    {"4:3: no row", A(1024, 768), 0, 0.5f},
    {"below 1.49: no row", Down(1.49f), 0, 0.5f},
    {"1.49f: row 4", 1.49f, kRow4, 0.57f},
    {"1440x960 (1.5): row 4, row 3 is open", A(1440, 960), kRow4, 0.57f},
    {"above 1.5: rows 3, 4", Up(1.5f), kRow4, 0.57f},
    {"1.51f: rows 3, 4", 1.51f, kRow4, 0.57f},
    {"above 1.51: row 3", Up(1.51f), kRow3, 0.59f},
    {"1280x820: row 3", A(1280, 820), kRow3, 0.59f},
    {"below 25:16: row 3", Down(1.5625f), kRow3, 0.59f},
    {"25:16 exactly: rows 3, 7", 1.5625f, kRow7, 0.57f},
    {"above 25:16: row 3", Up(1.5625f), kRow3, 0.59f},
    {"1280x800: row 3", A(1280, 800), kRow3, 0.59f},
    {"1.66f: row 3", 1.66f, kRow3, 0.59f},
    {"above 1.66: rows 3, 5", Up(1.66f), kRow5, 0.6f},
    {"1280x768: rows 3, 5", A(1280, 768), kRow5, 0.6f},
    {"1.67f: rows 3, 5", 1.67f, kRow5, 0.6f},
    {"above 1.67: row 3", Up(1.67f), kRow3, 0.59f},
    {"below 1.7: row 3", Down(1.7f), kRow3, 0.59f},
    {"1.7f: row 8", 1.7f, kRow8, 0.625f},
    {"1024x600: row 8", A(1024, 600), kRow8, 0.625f},
    {"below 1.71: row 8", Down(1.71f), kRow8, 0.625f},
    {"1.71f: no row", 1.71f, 0, 0.5f},
    {"1.77f: no row", 1.77f, 0, 0.5f},
    {"above 1.77: row 2", Up(1.77f), kRow2, 0.6325f},
    {"below 1.77083: row 2", Down(1.77083f), kRow2, 0.6325f},
    {"1360x768: rows 2, 6", A(1360, 768), kRow6, 0.635f},
    {"1.77085f: rows 2, 6", 1.77085f, kRow6, 0.635f},
    {"above 1.77085: row 2", Up(1.77085f), kRow2, 0.6325f},
    {"1920x1080: row 2", A(1920, 1080), kRow2, 0.6325f},
    {"1.77864f: rows 2, 9", 1.77864f, kRow9, 0.635f},
    {"1366x768: rows 2, 9", A(1366, 768), kRow9, 0.635f},
    {"1.77869f: rows 2, 9", 1.77869f, kRow9, 0.635f},
    {"above 1.77869: row 2", Up(1.77869f), kRow2, 0.6325f},
    {"2.0: row 2", 2.0f, kRow2, 0.6325f},
    {"above 2.0: row 1", Up(2.0f), kRow1, 0.8888889f},
    {"2560x1080: row 1", A(2560, 1080), kRow1, 0.8888889f},
};

TEST(FovTable, RowsAtTheirBoundaries) {
    // The second FOV shows that the row and its half factor depend on the aspect alone.
    for (const float fov : {70.0f, 55.5f}) {
        for (const FovCase& c : kCases) {
            const auto w = WidenFov(fov, c.aspect, false);
            // The product is formed in double and rounded to float once; multiplying in float
            // could differ in the last bit and fail the exact comparison.
            const float expected = c.multiplier == 0 ? fov : static_cast<float>(fov * c.multiplier);
            EXPECT_EQ(expected, w.fov) << c.name << " (A = " << c.aspect << ")";
            EXPECT_EQ(c.half, w.halfFovFactor) << c.name;
        }
    }
}

TEST(FovTable, BlockByteKeepsTheFovAtEveryAspect) {
    // Reuses the aspects that widen above, so each row is shown to be overridden, not just the
    // ones without a multiplier.
    for (const FovCase& c : kCases) {
        const auto w = WidenFov(70.0f, c.aspect, true);
        EXPECT_EQ(70.0f, w.fov) << c.name;
        EXPECT_EQ(0.5f, w.halfFovFactor) << c.name;
    }
}

TEST(FovTable, AspectRatiosOfTheNamedScreens) {
    // Ties the screens to the narrow rows: 1360x768 lies between 1.77083 and 1.77085, 1366x768
    // between 1.77864 and 1.77869, and 1280x768 between 1.66 and 1.67.
    EXPECT_FLOAT_EQ(1.7777778f, A(1920, 1080));
    EXPECT_FLOAT_EQ(1.7786458f, A(1366, 768));
    EXPECT_FLOAT_EQ(1.7708334f, A(1360, 768));
    EXPECT_FLOAT_EQ(1.6666666f, A(1280, 768));
    EXPECT_FLOAT_EQ(1.5609756f, A(1280, 820));
    EXPECT_FLOAT_EQ(2.3703704f, A(2560, 1080));
}

}  // namespace
