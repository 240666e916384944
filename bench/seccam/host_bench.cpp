// One host frame with 64 cameras (checked every frame) and 64 lasers on the real fieldkit.asi,
// against the bare host frame of the simulator in the same run. Prints figures; asserts nothing
// about time.
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "hostsim/fixture.h"
#include "hostsim/seccam.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;

// Averages kFrames host frames of 33 ms game time, 66 s in all per measurement. check may be null,
// which leaves the player check out of the frame.
double MicrosPerFrame(void(__cdecl* check)(), bool withScriptText) {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        hostsim::AdvanceGameTime(33);
        hostsim::RunGameProcess();
        hostsim::RunEffects();
        if (withScriptText) hostsim::RunScriptText();
        if (check) check();
        // Drops what the frame recorded, so the list does not grow over the run; the clearing is
        // inside the timed loop for every variant alike.
        hostsim::Rec().ClearDraws();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
}

using CheckFn = int(__cdecl*)(void*, int, float, int*, int*);
// MicrosPerFrame takes a plain function without arguments, so the export reaches CheckPlayer
// through this global. It must be set before CheckPlayer runs.
CheckFn g_check = nullptr;
void __cdecl CheckPlayer() {
    int cam = 0, percent = 0;
    g_check(hostsim::Player(), 2, 4.2f, &cam, &percent);
}

class SecCamLaserBench : public hostsim::HostTest {};

TEST_F(SecCamLaserBench, FullTablesAgainstTheBareHostFrame) {
    hostsim::SetGameTime(10000);
    // Has to be measured before the Plugin object below exists, since the plug-in would otherwise
    // be part of the baseline.
    const double bare = MicrosPerFrame(nullptr, true);

    hostsim::Plugin plugin("fieldkit.asi");
    const double empty = MicrosPerFrame(nullptr, true);
    auto reg = plugin.Get<void(__cdecl*)(int, void*, int, int, float, float, float, float, float)>("SecCamRegister");
    auto laser = plugin.Get<void(__cdecl*)(int, void*, unsigned, int, int, unsigned)>("WrpSetLaser");
    g_check = plugin.Get<CheckFn>("SecCamCheckPlayer");
    hostsim::SetPosition(hostsim::Player(), {0, 30, 0});
    for (int i = 0; i < 64; ++i) {
        // Cameras stand on an 8 by 8 grid, 4 units apart and 3 high: i = 13 is column 5, row 1, at
        // (20, 4, 3).
        void* cam = hostsim::SpawnCameraObject({static_cast<float>(i % 8) * 4.0f, static_cast<float>(i / 8) * 4.0f, 3},
                                               0.0f, i % 2 == 0);
        reg(i + 1, cam, 1, i % 5, 45, 25, 40, 65, -20);
        void* emitter = hostsim::SpawnObject(1000, {static_cast<float>(i), -5, 1});
        laser(i + 1, emitter, i % 8, 2003, i % 3 ? 30 : 0, 1000 * (i % 5) + 20);
    }
    hostsim::AddWall({-10, 10, -1}, {60, 11, 0.3f});
    const double full = MicrosPerFrame(&CheckPlayer, true);
    // The added figure is full minus bare, so it also contains what the loaded plug-in costs with
    // empty tables.
    std::printf("[bench] %d frames, microseconds per frame: bare host frame %.1f; fieldkit loaded, empty tables "
                "%.1f; 64 cameras + 64 lasers + a player check %.1f (added %.1f; the simulator's recording fakes "
                "included)\n",
                kFrames, bare, empty, full, full - bare);
}

}  // namespace
