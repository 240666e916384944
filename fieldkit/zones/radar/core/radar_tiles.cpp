/*
 * Builds tile names and world rectangles from grid positions, counting from the world's north-west
 * corner.
 */
#include "radar_tiles.h"

#include <cstdio>

#include "zones/core/zone_rect.h"

namespace mod_zones {

void FormatRadarTileName(int index, char (&out)[kRadarTileNameSize]) {
    std::snprintf(out, sizeof out, "radar%02d", index);
}

TileWorldRect RadarTileWorldRect(int column, int row) {
    // Column 2 starts 1000 units east of the western limit.
    const float west = -kZoneWorldLimit + kRadarTileWorldSize * column;
    const float north = kZoneWorldLimit - kRadarTileWorldSize * row;
    return {west, west + kRadarTileWorldSize, north - kRadarTileWorldSize, north};
}

}  // namespace mod_zones
