// Loads fieldkit.asi into a fresh simulated host, binds the fixed-camera exports and drives the
// player, the mouse and frames as a mission script and the host would.
#pragma once
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "common/host/mouse.h"
#include "common/host/ped_state.h"
#include "hostsim/fixture.h"

namespace fixcam_test {

using LoadFn = void(__cdecl*)(const char*);
using SyncFn = int(__cdecl*)(const char*, int);
using ResetFn = void(__cdecl*)();
using ComputeFn = int(__cdecl*)(float*, int);

constexpr float kDiagonal0 = 0.785398f;  // the first diagonal, pi / 4
constexpr float kFirstDt = 0.016f;       // seconds of the first computed frame

class FixCamHost : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        load = plugin->Get<LoadFn>("FixCam_LoadFromIni");
        sync = plugin->Get<SyncFn>("FixCam_SyncGoalState");
        reset = plugin->Get<ResetFn>("FixCam_Reset");
        compute = plugin->Get<ComputeFn>("FixCam_ComputeFrame");
        hostsim::SetGameTime(5000);
    }
    void TearDown() override {
        plugin.reset();
        HostTest::TearDown();
    }
    void WriteIni(const char* text) { std::ofstream(Scratch().File("mission.ini")) << text; }
    // The camera wanted from objective 0 on, with the given [FIXCAM] keys.
    void Configure(const std::string& fixcamKeys) {
        WriteIni(("[FIXCAM]\n" + fixcamKeys + "\n[OBJ_0]\nFIXCAM_ON=1\n").c_str());
        load("mission.ini");
        sync("mission.ini", 0);
    }
    int Frame(float* out, std::uint32_t advanceMs = 33) {
        hostsim::AdvanceGameTime(advanceMs);
        return compute(out, 0);
    }
    static void Arm(int slot, int weaponType) {
        void* p = hostsim::Player();
        host::Field<std::uint8_t>(p, host::ped::kWeaponSlot) = static_cast<std::uint8_t>(slot);
        host::Field<std::int32_t>(p, host::ped::kWeapons + slot * host::ped::kWeaponStride) = weaponType;
    }
    static void Buttons(bool left, bool right) {
        hostsim::WriteHost<std::uint8_t>(host::mouse::kLeftButton, left);
        hostsim::WriteHost<std::uint8_t>(host::mouse::kRightButton, right);
    }
    static void Mouse(float dx, float dy) {
        hostsim::WriteHost<float>(host::mouse::kMoveX, dx);
        hostsim::WriteHost<float>(host::mouse::kMoveY, dy);
    }
    static float& Heading(int offset) { return host::Field<float>(hostsim::Player(), offset); }

    std::unique_ptr<hostsim::Plugin> plugin;
    LoadFn load = nullptr;
    SyncFn sync = nullptr;
    ResetFn reset = nullptr;
    ComputeFn compute = nullptr;
};

// The seven numbers: camera position, look-at point, field of view.
struct Seven {
    float x, y, z, lx, ly, lz, fov;
};

inline void ExpectSeven(const Seven& want, const float* out, float tolerance, const std::string& what) {
    const float* w = &want.x;
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(w[i], out[i], tolerance) << what << ", number " << i;
}

}  // namespace fixcam_test
