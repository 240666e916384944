// The spawner's game-process hook on the real fieldkit.asi in the host simulator, with 200
// registered actors, against the bare host call of the same site before the plug-in is loaded.
// Prints figures; asserts nothing about speed. Run: scripts/run-in-host.sh LAUNCHER THIS.dll
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "hostsim/fixture.h"
#include "hostsim/spawner.h"

namespace {

double MicrosecondsPerFrame(int frames) {
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < frames; ++i) hostsim::RunGameProcess();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(freq.QuadPart) / frames;
}

class SpawnerMonitorBench : public hostsim::HostTest {};

TEST_F(SpawnerMonitorBench, GameProcessWith200Actors) {
    constexpr int kFrames = 20000;
    hostsim::SetGameTime(1000);
    const double bare = MicrosecondsPerFrame(kFrames);

    hostsim::Plugin plugin("fieldkit.asi");
    ASSERT_TRUE(plugin.Loaded());
    auto configure = plugin.Get<int(__cdecl*)(int)>("SpawnerConfigure");
    auto addSlot = plugin.Get<int(__cdecl*)(float, float, float, float, int, int, int, int, int, int, int, int, int)>(
        "SpawnerAddSlot");
    auto registerPed = plugin.Get<void(__cdecl*)(int, int, int)>("SpawnerRegisterPed");
    auto updatePlayer = plugin.Get<void(__cdecl*)(float, float, float, int)>("SpawnerUpdatePlayer");
    ASSERT_TRUE(configure && addSlot && registerPed && updatePlayer);
    configure(30);
    updatePlayer(5000, 5000, 0, 0);
    // The simulated ped pool has 140 slots: 200 actors share 120 live peds by handle.
    void* peds[120];
    for (int i = 0; i < 120; ++i) peds[i] = hostsim::SpawnPed(7, {static_cast<float>(i), 0, 0});
    for (int i = 0; i < 200; ++i) {
        addSlot(static_cast<float>(i) * 3.0f, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
        registerPed(i, hostsim::ScriptHandleOf(peds[i % 120]), 0);
    }
    const double hooked = MicrosecondsPerFrame(kFrames);
    std::printf("game process, %d frames: bare host call %.2f us/frame, with the spawner monitor over 200 actors "
                "%.2f us/frame (monitor %.2f us/frame)\n",
                kFrames, bare, hooked, hooked - bare);
}

}  // namespace
