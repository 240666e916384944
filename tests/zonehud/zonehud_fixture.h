// The zone HUD of the real fieldkit.asi in the simulated host: a mission with one zone around
// the player, pictures written into the picture folders, frames driven as the script drives them.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "hostsim/fixture.h"
#include "hostsim/raster_png.h"
#include "hostsim/rwtextures.h"

namespace zonehud_test {

// The player's health (of 100) PrepareHost sets and the pictured frames show.
constexpr float kPreparedHealth = 50;
// The amounts of the default panel pictures: every panel draws its health and ammunition bars.
inline const char* const kDefaultPanelKeys = "SAFE_HP=25\nSAFE_AMMO=25\nHEAL_HP=25\nHEAL_AMMO=25";

// The mission StartMission writes: section "ZONES" with one zone of `zoneType` around the origin,
// "DANGER_FAIL=0" (no consequence), no safe or healer amounts unless `keys` sets them, and `keys`.
std::string MissionIni(int zoneType, const std::string& keys);

class ZoneHudHost : public hostsim::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Load();
    void Unload();
    // Unloads and lays the host out afresh (as between tests), keeping the game folder.
    void Restart();
    // Clock, real time, the player at the origin with kPreparedHealth of 100 health.
    void PrepareHost();

    // MissionIni(zoneType, keys) as the game folder's "mission.ini", then SwitchOnMission().
    void StartMission(int zoneType, const std::string& keys);
    // The game folder's "mission.ini" loaded, switched on, and run past the grace; the draws of
    // those frames are cleared.
    void SwitchOnMission();
    // One frame of 20 ms of game and real time; the script polls every code.
    void Frame();
    void Frames(int n);
    void Reset();

    // A picture file in "ZonesImg" (or its "Bars" folder).
    std::string PictureFolder(bool bars = false) const;
    void WritePicture(const std::string& name, int width, int height, bool bars = false);
    void WriteBytes(const std::string& name, const std::string& bytes, bool bars = false);
    void CopyFixture(const std::string& fixture, const std::string& name);

    // Renders the frame's record and writes it into the artifacts folder; returns the path.
    std::string SavePng(const std::string& name, int width, int height);
    // One frame alone as picture `name`, the player's health set back to kPreparedHealth first
    // (the heal ticks of the grace raised it; no tick falls on this frame), so that the bars show
    // the prepared share whatever the mission heals.
    std::string PicturedFrame(const std::string& name, int width, int height);

    std::unique_ptr<hostsim::Plugin> plugin;
    void(__cdecl* loadFromIni)(const char*) = nullptr;
    void(__cdecl* setRuntimeActive)(int) = nullptr;
    int(__cdecl* syncGoalState)(const char*, int) = nullptr;
    void(__cdecl* reset)() = nullptr;
    int(__cdecl* pollAction)() = nullptr;
};

// Sprites of the frame drawn with a texture of the given size.
int SpritesOfSize(int width, int height);

}  // namespace zonehud_test
