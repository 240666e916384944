// The zone exports and hook of the real fieldkit.asi in the simulated host, driven as a mission
// script drives them.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "hostsim/fixture.h"

namespace zones_host {

using LoadFn = void(__cdecl*)(const char*);
using SetActiveFn = void(__cdecl*)(int);
using SyncFn = int(__cdecl*)(const char*, int);
using VoidFn = void(__cdecl*)();
using IntFn = int(__cdecl*)();
using ParamFn = int(__cdecl*)(int);

class ZonesHost : public hostsim::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads fieldkit.asi (with real time under test control) and looks the exports up.
    void Load();
    void Unload();

    void WriteIni(const std::string& text, const char* name = "mission.ini");
    std::string ReadKey(const char* key, const char* name = "mission.ini") const;
    bool HasKey(const char* key, const char* name = "mission.ini") const;

    // Writes the INI (section "ZONES" gets `zonesKeys`, objective 0 switches zones on), loads it,
    // switches the runtime on, syncs goal 0 and runs frames until the 1 s grace is over.
    void StartMission(const std::string& zonesKeys);

    // One host frame of `gameMs` with as much real time, then the script polls every code.
    void Frame(std::uint32_t gameMs = 20, bool poll = true);
    void Frame(std::uint32_t gameMs, std::uint32_t realMs, bool poll);
    void Frames(int n, std::uint32_t gameMs = 20, bool poll = true);
    int Count(int code) const;

    // Rectangles of this frame's record that cover the whole screen (the zone tint).
    std::vector<hostsim::RectDraw> ScreenRects(float width = 1280, float height = 720) const;

    void* PlayerPed() const { return hostsim::Player(); }
    float PlayerHealth() const;
    void SetPlayerHealth(float health, float maxHealth = 100);
    void* SpawnCarUnderPlayer(int model, std::uint32_t vehicleClass, std::uint32_t subclass, float health = 1000);

    std::unique_ptr<hostsim::Plugin> plugin;
    LoadFn loadFromIni = nullptr;
    LoadFn saveToIni = nullptr;
    SetActiveFn setRuntimeActive = nullptr;
    SyncFn syncGoalState = nullptr;
    VoidFn reset = nullptr;
    IntFn pollAction = nullptr;
    ParamFn getParam = nullptr;
    IntFn getCount = nullptr;

    std::vector<int> codes;  // every code the script polled, in order
};

}  // namespace zones_host
