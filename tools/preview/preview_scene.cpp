#include "preview_scene.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "common/host/entity.h"
#include "common/host/ped_stats.h"
#include "hostsim/frame.h"
#include "hostsim/image.h"
#include "hostsim/plugin.h"
#include "hostsim/raster_png.h"
#include "hostsim/realtime.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"
#include "hostsim/world.h"
#include "zones/core/zone_table_ini.h"

namespace preview {

namespace {

constexpr int kFrameMs = 20;
constexpr int kGraceFrames = 80;  // 1.6 s: past the runtime's and the goal's grace

struct ZoneExports {
    void(__cdecl* loadFromIni)(const char*);
    void(__cdecl* setRuntimeActive)(int);
    int(__cdecl* syncGoalState)(const char*, int);
    int(__cdecl* pollAction)();
};

void Frame(const ZoneExports& z) {
    hostsim::AdvanceRealTimeMs(kFrameMs);
    hostsim::RunFrame(kFrameMs);
    while (z.pollAction() != 0) {
    }
}

// The runtime's consequences off, so that health (the bars' value) stays where it was set. The
// healing amounts stay: a safe or healer panel draws its health bar only while its zone heals.
const KeyValues kHoldValue = {{"DANGER_FAIL", "0"}, {"HEAL_RSTAR", "0"}, {"SAFE_EXIT_FAIL", "0"}};
// The same with a danger zone's instant fail, which shows the banner.
const KeyValues kBanner = {{"DANGER_FAIL", "2"}, {"HEAL_RSTAR", "0"}, {"SAFE_EXIT_FAIL", "0"}};

}  // namespace

Scene PanelScene(const std::string& iniPath, const ZoneSpot& spot, int width, int height, int healthPercent) {
    return Scene{iniPath, kHoldValue, spot, width, height, healthPercent};
}

Scene BannerScene(const std::string& iniPath, const ZoneSpot& spot, int width, int height, int healthPercent) {
    return Scene{iniPath, kBanner, spot, width, height, healthPercent};
}

bool WriteSceneIni(const Scene& scene, const std::string& path, std::string& error) {
    if (!CopyFileA(scene.iniPath.c_str(), path.c_str(), FALSE)) {
        error = "cannot read " + scene.iniPath;
        return false;
    }
    for (const auto& [key, value] : scene.overrides)
        WritePrivateProfileStringA("ZONES", key.c_str(), value.c_str(), path.c_str());
    return true;
}

void FindZones(const std::string& iniPath, ZoneSpot (&spots)[3]) {
    for (ZoneSpot& s : spots) s = ZoneSpot{};
    const int count = static_cast<int>(GetPrivateProfileIntA("ZONES", "COUNT", 0, iniPath.c_str()));
    for (int i = 0; i < count && i < 64; ++i) {
        char key[8], value[128];
        std::snprintf(key, sizeof key, "Z%d", i);
        GetPrivateProfileStringA("ZONES", key, "", value, sizeof value, iniPath.c_str());
        // Read as the plug-in reads its zone table: '.' as the decimal point whatever the locale,
        // and only zones it keeps.
        mod_zones::ZoneRect raw, zone;
        if (!mod_zones::ParseZoneValue(value, raw) || !mod_zones::NormalizeZone(raw, zone)) continue;
        if (spots[zone.type].type >= 0) continue;
        spots[zone.type] = {zone.type, (zone.minX + zone.maxX) / 2, (zone.minY + zone.maxY) / 2};
    }
}

bool RenderScene(const Scene& scene, const std::string& pngPath, std::string& error) {
    hostsim::ResetHost();
    hostsim::SetScreenSize(scene.width, scene.height);
    hostsim::SetGameTime(10000);
    hostsim::SetRealTimeMs(2000000);
    hostsim::SetPosition(hostsim::Player(), {scene.spot.x, scene.spot.y, 0});
    const float health = static_cast<float>(scene.healthPercent);
    host::ped::Health(hostsim::Player()) = health;
    host::Field<float>(hostsim::Player(), host::ped::kMaxHealth) = 100;

    hostsim::ScratchDir game;  // the game folder: picture folders are empty
    if (!WriteSceneIni(scene, game.File("mission.ini"), error)) return false;

    hostsim::Plugin plugin("fieldkit.asi");
    if (!plugin.Loaded()) {
        error = "fieldkit.asi could not be loaded from " + hostsim::BinDir();
        return false;
    }
    hostsim::ControlRealTime(plugin.Module());
    const ZoneExports z{plugin.Get<void(__cdecl*)(const char*)>("Zones_LoadFromIni"),
                        plugin.Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive"),
                        plugin.Get<int(__cdecl*)(const char*, int)>("Zones_SyncGoalState"),
                        plugin.Get<int(__cdecl*)()>("Zones_PollAction")};
    if (!z.loadFromIni || !z.setRuntimeActive || !z.syncGoalState || !z.pollAction) {
        error = "fieldkit.asi lacks the Zones_ exports";
        return false;
    }
    z.loadFromIni("mission.ini");
    z.setRuntimeActive(1);
    if (!z.syncGoalState("mission.ini", 0)) {
        error = "zones are off at the first objective of the mission INI (\"ZONES_ON\" 0): nothing to picture";
        return false;
    }
    for (int i = 0; i < kGraceFrames; ++i) Frame(z);
    hostsim::Rec().ClearDraws();
    hostsim::TexRec().sprites.clear();
    // The heal ticks of the grace frames raised the health (the first one at entry); the pictured
    // frame falls between two ticks, so the bars show the share set here.
    host::ped::Health(hostsim::Player()) = health;
    Frame(z);
    if (!hostsim::WritePng(pngPath, hostsim::RasteriseFrame(scene.width, scene.height))) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

}  // namespace preview
