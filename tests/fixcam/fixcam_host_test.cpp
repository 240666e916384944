// The fixed-camera exports on the real fieldkit.asi in the simulated host.
#include <windows.h>

#include <cmath>
#include <limits>

#include "fixcam_fixture.h"

namespace {

using fixcam_test::FixCamHost;

TEST_F(FixCamHost, GoalStatePerObjective) {
    WriteIni("[OBJ_1]\nFIXCAM_ON=1\n[OBJ_3]\nFIXCAM_ON=0\n");
    struct Case { int goal; int state; };
    // Objective 2 has no section and still reads 1, as objective 1 did; 1000 likewise reads 0
    // after objective 3 turned it off. A negative index gives 0.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {1000, 0}, {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.state, sync("mission.ini", c.goal)) << c.goal;
    // A readable file gave 1 for this same objective, so these zeros come from the path.
    EXPECT_EQ(0, sync(nullptr, 2));
    EXPECT_EQ(0, sync("", 2));
    EXPECT_EQ(0, sync("missing.ini", 2));
}

TEST_F(FixCamHost, PresetClampsFromIni) {
    struct Case { const char* text; float distance; };
    // Preset 4 on foot has distance 3.65; preset 0 has 5.8 (camera on diagonal pi/4 from the player).
    const Case cases[] = {{"PRESET=9", 3.65f}, {"PRESET=-2", 5.8f}, {"PRESET=abc", 5.8f}, {"", 5.8f}};
    // The player stands at x = 0, so out[0] is the distance times cos(pi/4): about 2.58 for preset
    // 4 and 4.10 for preset 0.
    for (const Case& c : cases) {
        WriteIni((std::string("[FIXCAM]\n") + c.text + "\n[OBJ_0]\nFIXCAM_ON=1\n").c_str());
        load("mission.ini");
        ASSERT_EQ(1, sync("mission.ini", 0));
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.text;
        EXPECT_NEAR(c.distance * std::cos(0.785398f), out[0], 1e-3) << c.text;
        reset();
    }
}

TEST_F(FixCamHost, StartsContinuesAndStopsInACar) {
    WriteIni("[OBJ_0]\nFIXCAM_ON=1\n");
    load("mission.ini");
    sync("mission.ini", 0);
    float out[7];
    EXPECT_EQ(1, Frame(out));
    EXPECT_EQ(4, Frame(out));
    void* car = hostsim::SpawnVehicle(400, {0, 0, 0});
    // The flag is or-ed in to keep the other state bits. With no VEH_CAM key, entering the car
    // gives one stop code and then 0.
    host::Field<std::uint32_t>(hostsim::Player(), host::ped::kStateFlags) |= host::ped::kInVehicleFlag;
    host::Field<void*>(hostsim::Player(), host::ped::kVehicle) = car;
    EXPECT_EQ(2, Frame(out));
    EXPECT_EQ(0, Frame(out));
}

TEST_F(FixCamHost, HostileArguments) {
    WriteIni("[OBJ_0]\nFIXCAM_ON=1\n");
    load(nullptr);
    load("");
    // The goal is on from here, so a 0 below is due to the bad buffer or player and not to a
    // camera that is off.
    sync("mission.ini", 0);
    EXPECT_EQ(0, compute(nullptr, 0));
    EXPECT_EQ(0, compute(reinterpret_cast<float*>(0x1000), 0));
    EXPECT_EQ(0, compute(reinterpret_cast<float*>(0xFFFF0000), 0));
    float out[7] = {1, 2, 3, 4, 5, 6, 7};
    hostsim::SetPlayer(hostsim::FreePedSlot());
    EXPECT_EQ(0, Frame(out));
    hostsim::SetPlayer(nullptr);
    EXPECT_EQ(0, Frame(out));
    void* ped = hostsim::SpawnPed();
    host::ped::Health(ped) = std::numeric_limits<float>::quiet_NaN();
    hostsim::SetPlayer(ped);
    EXPECT_EQ(0, Frame(out));
    // The refused frames must leave the caller's numbers alone.
    EXPECT_EQ(1.0f, out[0]);
}

}  // namespace
