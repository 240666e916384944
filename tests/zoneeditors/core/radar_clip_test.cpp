/*
 * Checks the geometry and colours used to draw zones on the radar, in coordinates where the disc
 * has a radius of about 1. A polygon is clipped against one half-plane at a time; the mini radar
 * repeats this around a 32-sided polygon, and the menu map uses a rectangle. The tests feed in
 * squares and look at the number and position of the resulting corners. The last test covers tile
 * names and tile positions in the world.
 */
#include "zones/radar/core/radar_clip.h"
#include "zones/radar/core/radar_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace mod_zones;

TEST(RadarClip, HalfPlaneKeepsInsideAndAddsCrossings) {
    const RadarPoint square[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    RadarPoint out[8];
    // Axis 0 is x. Keeping x >= 0 retains the corners at x = 1 and adds crossings at (0, 1) and
    // (0, -1), four points in all.
    const int n = ClipPolyHalfPlane(square, 4, out, 8, 0, 0.0f, true);
    ASSERT_EQ(n, 4);
    float minX = 10, maxX = -10;
    for (int i = 0; i < n; ++i) {
        minX = std::fmin(minX, out[i].x);
        maxX = std::fmax(maxX, out[i].x);
    }
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 1.0f);
    // keepGreater false keeps the other side; y axis too.
    EXPECT_EQ(ClipPolyHalfPlane(square, 4, out, 8, 1, 2.0f, true), 0);
    // Every corner has y <= 1, below the limit of 2, so one side keeps nothing and the other the
    // whole square.
    EXPECT_EQ(ClipPolyHalfPlane(square, 4, out, 8, 1, 2.0f, false), 4);
}

TEST(RadarClip, OutputStopsAtCapacity) {
    const RadarPoint square[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    RadarPoint out[3];
    // The plane at x = -5 cuts nothing off, so four corners would be kept but only three fit in
    // the buffer.
    EXPECT_EQ(ClipPolyHalfPlane(square, 4, out, 3, 0, -5.0f, true), 3);
}

TEST(RadarClip, CircleNormalsStartAtExactlyOneZero) {
    EXPECT_EQ(kRadarCircleNormals.n[0][0], 1.0f);
    EXPECT_EQ(kRadarCircleNormals.n[1][0], 0.0f);
    // Entry 8 of 32 is a quarter turn, where the cosine is 0 and the sine 1 up to rounding.
    EXPECT_NEAR(kRadarCircleNormals.n[0][8], 0.0f, 1e-6);
    EXPECT_NEAR(kRadarCircleNormals.n[1][8], 1.0f, 1e-6);
}

TEST(RadarClip, MiniRadarCutsAlongThe32GonNotTheSquare) {
    // A zone covering the whole radar: every point lies on or inside the 32-gon of apothem 0.96,
    // so the square's corner (0.96, 0.96) is gone.
    const RadarPoint big[4] = {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}};
    RadarPoint out[kMiniRadarClipPoints];
    const int n = ClipZoneToRadar(big, false, out);
    ASSERT_GE(n, 32);
    for (int i = 0; i < n; ++i) {
        const float r = std::sqrt(out[i].x * out[i].x + out[i].y * out[i].y);
        // The corners of the 32-gon lie slightly outside its apothem: 0.96 / cos(pi / 32) is about
        // 0.9647.
        EXPECT_LE(r, 0.96f / std::cos(3.14159265f / 32) + 1e-4f);
        EXPECT_GE(r, 0.96f - 1e-4f);
    }
}

TEST(RadarClip, ZoneOutsideTheDiscDrawsNothing) {
    // Inside the square's corner but outside the disc.
    const RadarPoint corner[4] = {{0.85f, 0.95f}, {0.95f, 0.95f}, {0.95f, 0.85f}, {0.85f, 0.85f}};
    RadarPoint out[kMiniRadarClipPoints];
    // Even the nearest corner, (0.85, 0.85), is about 1.20 from the centre.
    EXPECT_EQ(ClipZoneToRadar(corner, false, out), 0);
    EXPECT_EQ(ClipZoneToRadar(corner, true, out), 4);  // the menu map keeps it
    const RadarPoint far[4] = {{3, 4}, {4, 4}, {4, 3}, {3, 3}};
    EXPECT_EQ(ClipZoneToRadar(far, true, out), 0);
}

TEST(RadarClip, MenuMapCutsToItsRectangle) {
    const RadarPoint big[4] = {{-9, 9}, {9, 9}, {9, -9}, {-9, -9}};
    RadarPoint out[kMiniRadarClipPoints];
    const int n = ClipZoneToRadar(big, true, out);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(std::fabs(out[i].x), 1.85f);
        EXPECT_FLOAT_EQ(std::fabs(out[i].y), 1.25f);
    }
}

TEST(RadarClip, DangerIsMoreOpaqueThanSafeOrHealer) {
    struct Case {
        int type;
        bool menu;
        int alpha;
    } cases[] = {{0, true, 145}, {0, false, 135}, {1, true, 128}, {1, false, 118}, {2, true, 128}, {2, false, 118}};
    for (const Case& c : cases) {
        // Colour 40 is past the palette's last index, 11, and must come out as that last colour.
        const ZoneColor col = RadarZoneColor({c.type, 40, 0, 0, 10, 10}, c.menu);
        EXPECT_EQ(col.a, c.alpha);
        const ZoneColor last = PaletteColor(11);
        EXPECT_EQ(col.r, last.r);  // colour index clamped into the palette
    }
}

TEST(RadarTiles, NamesAndWorldRectangles) {
    char name[kRadarTileNameSize];
    FormatRadarTileName(0, name);
    EXPECT_STREQ(name, "radar00");
    // Numbers are padded to two digits, and the last of the 144 tiles needs three.
    FormatRadarTileName(143, name);
    EXPECT_STREQ(name, "radar143");
    const TileWorldRect nw = RadarTileWorldRect(0, 0);
    EXPECT_FLOAT_EQ(nw.west, -3000);
    EXPECT_FLOAT_EQ(nw.north, 3000);
    const TileWorldRect se = RadarTileWorldRect(11, 11);
    EXPECT_FLOAT_EQ(se.east, 3000);
    EXPECT_FLOAT_EQ(se.south, -3000);
}

}  // namespace
