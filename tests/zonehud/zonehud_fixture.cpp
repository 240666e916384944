/*
 * Runs the real plug-in inside a simulated game so that zone HUD tests can inspect what it draws.
 * A test writes its pictures, loads the plug-in, then starts a mission from a generated ini; from
 * there frames advance on controlled clocks and draws gather in the host's records. Load must come
 * before any call that starts a mission, runs a frame or resets, since those go through function
 * pointers taken from the module. Pictures should be on disk before the frame that first needs
 * them, because a failed load is remembered.
 */
#include "zonehud_fixture.h"

#include <fstream>
#include <sstream>

#include "common/host/entity.h"
#include "common/host/ped_stats.h"

namespace zonehud_test {

std::string MissionIni(int zoneType, const std::string& keys) {
    // The zone spans -100 to 100 on both axes, so the player, placed at the origin by PrepareHost,
    // stands inside it. The keys need no trailing newline but must stay within the [ZONES]
    // section, as the defaults after them belong there too.
    std::ostringstream ini;
    // The first occurrence of a key wins: the test's keys come before the quiet defaults.
    ini << "[ZONES]\n" << keys << "\nCOUNT=1\nZ0=" << zoneType << ",0,-100,-100,100,100\nDANGER_FAIL=0\n"
        << "SAFE_HP=0\nSAFE_AMMO=0\nHEAL_HP=0\nHEAL_AMMO=0\nHEAL_RSTAR=0\nHEAL_VREP=0\nDANGER_FX=0\nSAFE_FX=0\n"
        << "HEALER_FX=0\n[OBJ_0]\nZONES_ON=1\n";
    return ini.str();
}

void ZoneHudHost::SetUp() {
    HostTest::SetUp();
    PrepareHost();
    // CreateDirectoryA makes one level at a time, so parents come first. A folder that already
    // exists only makes the call fail, which is ignored.
    CreateDirectoryA("modloader", nullptr);
    CreateDirectoryA("modloader\\KIRO(Stable)", nullptr);
    CreateDirectoryA("modloader\\KIRO(Stable)\\Main", nullptr);
    CreateDirectoryA(PictureFolder().c_str(), nullptr);
    CreateDirectoryA(PictureFolder(true).c_str(), nullptr);
}

// Shared by SetUp and Restart, so a restarted host begins with the same clocks, position and
// health as a new test.
void ZoneHudHost::PrepareHost() {
    hostsim::SetGameTime(10000);
    hostsim::SetRealTimeMs(2000000);
    hostsim::SetPosition(hostsim::Player(), {0, 0, 0});
    host::ped::Health(hostsim::Player()) = kPreparedHealth;
    host::Field<float>(hostsim::Player(), host::ped::kMaxHealth) = 100;
}

void ZoneHudHost::TearDown() {
    // The plug-in goes first, while the host it releases its textures into is still up.
    Unload();
    HostTest::TearDown();
}

void ZoneHudHost::Load() {
    plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    ASSERT_TRUE(plugin->Loaded());
    // Takes over the module's clock before any export is called, so timing depends only on the
    // frames a test runs.
    hostsim::ControlRealTime(plugin->Module());
    loadFromIni = plugin->Get<void(__cdecl*)(const char*)>("Zones_LoadFromIni");
    setRuntimeActive = plugin->Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive");
    syncGoalState = plugin->Get<int(__cdecl*)(const char*, int)>("Zones_SyncGoalState");
    reset = plugin->Get<void(__cdecl*)()>("Zones_Reset");
    pollAction = plugin->Get<int(__cdecl*)()>("Zones_PollAction");
    ASSERT_TRUE(loadFromIni && setRuntimeActive && syncGoalState && reset && pollAction);
}

// The exported function pointers keep their old values but are dead until the next Load. A second
// call does nothing, so TearDown may follow a test's own Unload.
void ZoneHudHost::Unload() { plugin.reset(); }

// Leaves the plug-in unloaded, so the caller must call Load again. Files already written stay in
// place.
void ZoneHudHost::Restart() {
    Unload();
    hostsim::ResetHost();
    PrepareHost();
}

void ZoneHudHost::StartMission(int zoneType, const std::string& keys) {
    // The temporary stream closes at the end of this statement, so the ini is complete on disk
    // before it is read.
    std::ofstream(Scratch().File("mission.ini"), std::ios::binary | std::ios::trunc) << MissionIni(zoneType, keys);
    SwitchOnMission();
}

void ZoneHudHost::SwitchOnMission() {
    loadFromIni("mission.ini");
    setRuntimeActive(1);
    ASSERT_EQ(1, syncGoalState("mission.ini", 0));
    Frames(80);  // 1.6 s: the grace is over and the panel is showing
    // Drops what the warm-up drew, so tests count only the frames they run themselves. Sprites are
    // kept in a separate record and need their own clear.
    hostsim::Rec().ClearDraws();
    hostsim::TexRec().sprites.clear();
}

void ZoneHudHost::Frame() {
    hostsim::AdvanceRealTimeMs(20);
    hostsim::RunFrame(20);
    // Takes pending actions until 0 reports none left, so they don't carry over into the next
    // frame.
    while (pollAction() != 0) {
    }
}

void ZoneHudHost::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void ZoneHudHost::Reset() { reset(); }

std::string ZoneHudHost::PictureFolder(bool bars) const {
    return bars ? "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars" : "modloader\\KIRO(Stable)\\Main\\ZonesImg";
}

void ZoneHudHost::WritePicture(const std::string& name, int width, int height, bool bars) {
    // Left half transparent, right half an opaque horizontal gradient.
    hostsim::Canvas c;
    c.width = width;
    c.height = height;
    // Widening before the multiplication keeps the size from overflowing int.
    c.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &c.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(255 * x / width);
            p[1] = 200;
            p[2] = std::uint8_t(255 * y / height);
            // At width 300, column 149 is clear and 150 opaque. At width 1 the half is 0, so the
            // single column is opaque.
            p[3] = x < width / 2 ? 0 : 255;
        }
    ASSERT_TRUE(hostsim::WritePng(PictureFolder(bars) + "\\" + name, c));
}

void ZoneHudHost::WriteBytes(const std::string& name, const std::string& bytes, bool bars) {
    // Binary mode keeps line-end bytes as given, which matters for picture data.
    std::ofstream(PictureFolder(bars) + "\\" + name, std::ios::binary | std::ios::trunc) << bytes;
}

void ZoneHudHost::CopyFixture(const std::string& fixture, const std::string& name) {
    const std::string from = std::string(FK_ZONEHUD_FIXTURES) + "/" + fixture;
    std::ifstream in(from, std::ios::binary);
    ASSERT_TRUE(in.good()) << from;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    WriteBytes(name, bytes.str());
}

std::string ZoneHudHost::SavePng(const std::string& name, int width, int height) {
    const std::string path = hostsim::ArtifactPath(name);
    // A fatal ASSERT can't be used in a function that returns a value, so a failed write is only
    // recorded.
    EXPECT_TRUE(hostsim::WritePng(path, hostsim::RasteriseFrame(width, height))) << path;
    return path;
}

std::string ZoneHudHost::PicturedFrame(const std::string& name, int width, int height) {
    hostsim::Rec().ClearDraws();
    hostsim::TexRec().sprites.clear();
    // Earlier frames may have changed the health, so it is put back for the picture to show a
    // known value.
    host::ped::Health(hostsim::Player()) = kPreparedHealth;
    Frame();
    return SavePng(name, width, height);
}

// Counts by the stored texture's size, not the drawn rectangle: a 300x100 picture is found as
// 512x128. Each draw since the last clear counts, even of the same texture.
int SpritesOfSize(int width, int height) {
    int n = 0;
    for (const hostsim::SpriteDraw& s : hostsim::TexRec().sprites) {
        const hostsim::TexturePixels px = hostsim::PixelsOf(s.texture);
        n += px.width == width && px.height == height;
    }
    return n;
}

}  // namespace zonehud_test
