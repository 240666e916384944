// The radar's host routines as the zones use them: the world -> radar -> screen transforms, the
// quadrilateral fill, and the streaming of the 144 radar map tiles the map editor draws.
#pragma once

#include "zones/core/zone_palette.h"
#include "zones/radar/core/radar_clip.h"

namespace mod_zones {

// Host 0x583530 and 0x583480; false when a converted coordinate is not finite.
bool WorldToRadar(RadarPoint world, RadarPoint& radar);
bool RadarToScreen(RadarPoint radar, RadarPoint& screen);

// Host 0x7285B0: four screen points (x1, y1 ... x4, y4) filled in `color`.
void FillRadarQuad(const float (&quad)[8], ZoneColor color);

// Map tiles: requested, loaded and referenced on the map editor's first frame; released when it
// closes, on Zones_Reset and at stop on an unload. Both run under g_lock.
void EnsureRadarMapTilesLoaded();
void ReleaseAllRadarMapTiles();
bool RadarMapTilesLoaded();

}  // namespace mod_zones
