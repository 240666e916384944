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

using KeyValues = std::vector<std::pair<std::string, std::string>>;

struct Scene {
    std::string iniPath;  // the mission INI, copied into the preview's game folder
    KeyValues overrides;  // [ZONES] keys set in the copy
    ZoneSpot spot;
    int width = 1280, height = 720;
    int healthPercent = 50;  // of 100; the bars of the pictured frame show it
};

// The zones of `iniPath` (first zone of each type, -1 type when the mission has none).
void FindZones(const std::string& iniPath, ZoneSpot (&spots)[3]);

// The zone panel as a player in `spot` sees it, with the mission's consequences held off so the
// health stays where the scene puts it (the healing amounts stay: they switch the health bars on).
Scene PanelScene(const std::string& iniPath, const ZoneSpot& spot, int width, int height, int healthPercent);
// The same with the instant-fail banner of a danger zone showing.
Scene BannerScene(const std::string& iniPath, const ZoneSpot& spot, int width, int height, int healthPercent);

// The game folder's mission INI of the scene: a copy of its INI with the overrides set.
bool WriteSceneIni(const Scene& scene, const std::string& path, std::string& error);

// Renders the scene after the zones' grace into `pngPath`; false (with `error`) on failure.
bool RenderScene(const Scene& scene, const std::string& pngPath, std::string& error);

}  // namespace preview
