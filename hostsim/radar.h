// The host's radar in the simulator: the overlay calls of the mini radar and the menu map, a
// linear world -> radar -> screen transform, recorded quadrilateral fills and map tiles, and the
// radar tile texture dictionaries with their reference counts.
#pragma once
#include <map>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

namespace layout {
constexpr unsigned kMiniRadarOverlayCall = 0x586900;  // E8 -> 0x586650
constexpr unsigned kMapOverlayCall = 0x575200;        // E8 -> 0x586650
}  // namespace layout

struct QuadDraw {
    float v[8];
    host::CRGBA color;
};

struct TileDraw {
    int column, row;
    host::CRect rect;  // left, bottom, right, top
};

struct RadarHost {
    // radar = (world - centre) / range; screen = origin + radar * radius (y up on the radar).
    float centreX = 0, centreY = 0, range = 500;
    float originX = 160, originY = 560, radius = 100;
    bool tilesAvailable = true;  // the host holds the radar00 .. radar143 dictionaries
    std::vector<QuadDraw> quads;
    std::vector<TileDraw> tiles;
    std::vector<bool> overlayFlags;  // each call of the host's overlay routine
    std::map<int, int> txdRefs;      // slot -> references
    int requests = 0;
    int loadAllCalls = 0;

    void ToScreen(float wx, float wy, float& sx, float& sy) const {
        sx = originX + (wx - centreX) / range * radius;
        sy = originY - (wy - centreY) / range * radius;
    }
    int TotalRefs() const {
        int n = 0;
        for (const auto& r : txdRefs) n += r.second;
        return n;
    }
};

RadarHost& Radar();

// Runs the mini radar's or the menu map's overlay call as the host does.
void RunMiniRadarOverlay();
void RunMenuMapOverlay();
// Overwrites the menu map's call, as on a build whose map routine does not hold it.
void RemoveMapOverlayCall();

}  // namespace hostsim
