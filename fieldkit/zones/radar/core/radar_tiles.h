// The 12 x 12 radar map tiles: their dictionary names and world rectangles.
#pragma once

namespace mod_zones {

constexpr int kRadarTileColumns = 12;
constexpr int kRadarTileCount = kRadarTileColumns * kRadarTileColumns;
constexpr float kRadarTileWorldSize = 500.0f;
constexpr int kRadarTileNameSize = 16;

// "radar%02d": radar00 .. radar143.
void FormatRadarTileName(int index, char (&out)[kRadarTileNameSize]);

struct TileWorldRect {
    float west, east, south, north;
};
// Column 0 is the western edge, row 0 the northern one.
TileWorldRect RadarTileWorldRect(int column, int row);

}  // namespace mod_zones
