// One preview picture: the player standing in a zone of the mission, a chosen share of health,
// the real fieldkit.asi drawing its frame into the simulator's recorder.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace preview {

struct ZoneSpot {
    int type = -1;  // 0 danger, 1 safe, 2 healer
    float x = 0, y = 0;
};

struct Scene {
    std::string iniPath;  // the mission INI, copied into the preview's game folder
    std::vector<std::pair<std::string, std::string>> overrides;  // [ZONES] keys set in the copy
    ZoneSpot spot;
    int width = 1280, height = 720;
    int healthPercent = 50;
};

// The zones of `iniPath` (first zone of each type, -1 type when the mission has none).
void FindZones(const std::string& iniPath, ZoneSpot (&spots)[3]);

// Renders the scene after the zones' grace into `pngPath`; false (with `error`) on failure.
bool RenderScene(const Scene& scene, const std::string& pngPath, std::string& error);

}  // namespace preview
