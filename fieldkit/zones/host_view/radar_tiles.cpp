// Streaming of the 144 radar map tiles for the map editor's background.
#include "common/host/radar.h"
#include "zones/host_view/radar.h"
#include "zones/radar/core/radar_tiles.h"

namespace mod_zones {

namespace {

// A slot of -1 means no texture dictionary was found for the tile. The second array records which
// slots hold a reference taken here, so that release gives back exactly those.
int g_radarTileSlots[kRadarTileCount];
bool g_radarTileRefd[kRadarTileCount];
bool g_radarTilesLoaded = false;

}  // namespace

bool RadarMapTilesLoaded() { return g_radarTilesLoaded; }

void EnsureRadarMapTilesLoaded() {
    if (g_radarTilesLoaded) return;
    // Works in two passes: all tiles found are requested first, one load call then serves them
    // together, and references are taken after it.
    bool requested = false;
    for (int i = 0; i < kRadarTileCount; ++i) {
        g_radarTileRefd[i] = false;
        g_radarTileSlots[i] = -1;
        char name[kRadarTileNameSize];
        FormatRadarTileName(i, name);
        const int slot = host::radar::FindTxdSlot(name);
        if (slot < 0) continue;
        g_radarTileSlots[i] = slot;
        host::radar::RequestStreaming(slot, host::radar::kTileRequestFlags);
        requested = true;
    }
    if (requested) {
        host::radar::LoadAllRequested();
        for (int i = 0; i < kRadarTileCount; ++i) {
            if (g_radarTileSlots[i] < 0) continue;
            host::radar::AddTxdRef(g_radarTileSlots[i]);
            g_radarTileRefd[i] = true;
        }
    }
    // Set even when no tile was found, so later calls return at once instead of searching again
    // until a release clears it.
    g_radarTilesLoaded = true;
}

void ReleaseAllRadarMapTiles() {
    if (!g_radarTilesLoaded) return;
    for (int i = 0; i < kRadarTileCount; ++i) {
        if (!g_radarTileRefd[i] || g_radarTileSlots[i] < 0) continue;
        host::radar::RemoveTxdRef(g_radarTileSlots[i]);
        g_radarTileRefd[i] = false;
    }
    g_radarTilesLoaded = false;
}

}  // namespace mod_zones
