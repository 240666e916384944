/*
 * Implements the fixture that drives the plug-in as a script would. Load resolves the exports,
 * StartMission writes an INI and brings the zones to a running state, and Frame advances both
 * clocks, runs the host and collects the polled codes. Tests then look at those codes, the
 * recorded draws, the player's health or the INI file.
 */
#include "zones_fixture.h"

#include <fstream>

#include "common/host/entity.h"
#include "common/host/ped_stats.h"
#include "common/host/vehicle_class.h"

namespace zones_host {

void ZonesHost::SetUp() {
    HostTest::SetUp();
    hostsim::SetGameTime(10000);
    hostsim::SetRealTimeMs(2000000);
    SetPlayerHealth(100, 100);
}

void ZonesHost::TearDown() {
    // The plug-in is released before the base fixture tears down the simulated host it runs in.
    Unload();
    HostTest::TearDown();
}

void ZonesHost::Load() {
    plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    ASSERT_TRUE(plugin->Loaded());
    hostsim::ControlRealTime(plugin->Module());
    loadFromIni = plugin->Get<LoadFn>("Zones_LoadFromIni");
    saveToIni = plugin->Get<LoadFn>("Zones_SaveToIni");
    setRuntimeActive = plugin->Get<SetActiveFn>("Zones_SetRuntimeActive");
    syncGoalState = plugin->Get<SyncFn>("Zones_SyncGoalState");
    reset = plugin->Get<VoidFn>("Zones_Reset");
    pollAction = plugin->Get<IntFn>("Zones_PollAction");
    getParam = plugin->Get<ParamFn>("Zones_GetParam");
    getCount = plugin->Get<IntFn>("Zones_GetCount");
    // A failed assertion returns from this helper alone. When Load is called in SetUp, GoogleTest
    // then skips the test body, so null exports are not called.
    ASSERT_TRUE(loadFromIni && saveToIni && setRuntimeActive && syncGoalState && reset && pollAction && getParam &&
                getCount);
}

// The export pointers keep their old values, so call Load again before using them.
void ZonesHost::Unload() { plugin.reset(); }

void ZonesHost::WriteIni(const std::string& text, const char* name) {
    std::ofstream(Scratch().File(name), std::ios::binary | std::ios::trunc) << text;
}

std::string ZonesHost::ReadKey(const char* key, const char* name) const {
    char value[256];
    GetPrivateProfileStringA("ZONES", key, "", value, sizeof value, Scratch().File(name).c_str());
    return value;
}

bool ZonesHost::HasKey(const char* key, const char* name) const {
    char value[256];
    // The default of "\x01" tells a missing key from one that is present but empty, which ReadKey
    // reports alike.
    GetPrivateProfileStringA("ZONES", key, "\x01", value, sizeof value, Scratch().File(name).c_str());
    return std::string(value) != "\x01";
}

void ZonesHost::StartMission(const std::string& zonesKeys) {
    WriteIni("[ZONES]\n" + zonesKeys + "\n[OBJ_0]\nZONES_ON=1\n");
    loadFromIni("mission.ini");
    // The runtime must be switched on before the goal is synced, because activation turns the
    // objective off.
    setRuntimeActive(1);
    ASSERT_EQ(1, syncGoalState("mission.ini", 0));
    // 55 frames of 20 ms make 1100 ms, just past the grace of 1 s. The codes and draws collected
    // meanwhile are then thrown away so that tests start from nothing.
    Frames(55);  // 1.1 s: the objective's grace is over
    codes.clear();
    hostsim::Rec().ClearDraws();
}

void ZonesHost::Frame(std::uint32_t gameMs, bool poll) { Frame(gameMs, gameMs, poll); }

void ZonesHost::Frame(std::uint32_t gameMs, std::uint32_t realMs, bool poll) {
    // Real time moves first, so code running in the frame already sees the new clock.
    hostsim::AdvanceRealTimeMs(realMs);
    hostsim::RunFrame(gameMs);
    if (!poll) return;
    // Each poll hands out one code and 0 means none are left, so the loop drains everything the
    // frame raised.
    for (int code = pollAction(); code != 0; code = pollAction()) codes.push_back(code);
}

void ZonesHost::Frames(int n, std::uint32_t gameMs, bool poll) {
    for (int i = 0; i < n; ++i) Frame(gameMs, poll);
}

int ZonesHost::Count(int code) const {
    int n = 0;
    for (int c : codes) n += c == code;
    return n;
}

std::vector<hostsim::RectDraw> ZonesHost::ScreenRects(float width, float height) const {
    std::vector<hostsim::RectDraw> out;
    for (const hostsim::RectDraw& r : hostsim::Rec().rects) {
        // Full-screen rectangles are recorded with y1 at the bottom (height) and y2 at the top
        // (0). The exact comparison leaves out any smaller panel or bar.
        if (r.rect.x1 == 0 && r.rect.y1 == height && r.rect.x2 == width && r.rect.y2 == 0) out.push_back(r);
    }
    return out;
}

float ZonesHost::PlayerHealth() const { return host::ped::Health(PlayerPed()); }

void ZonesHost::SetPlayerHealth(float health, float maxHealth) {
    host::ped::Health(PlayerPed()) = health;
    host::Field<float>(PlayerPed(), host::ped::kMaxHealth) = maxHealth;
}

void* ZonesHost::SpawnCarUnderPlayer(int model, std::uint32_t vehicleClass, std::uint32_t subclass, float health) {
    void* car = hostsim::SpawnVehicle(model, hostsim::PositionOf(PlayerPed()), health);
    // Class and subclass are set before the player gets in, so no frame sees the car without them.
    host::Field<std::uint32_t>(car, host::vehicle::kClass) = vehicleClass;
    host::Field<std::uint32_t>(car, host::vehicle::kSubclass) = subclass;
    hostsim::PutPedInVehicle(PlayerPed(), car);
    return car;
}

}  // namespace zones_host
