// Per-frame cost of the spawner's monitor with 200 registered, alive actors (plus 10 vehicles
// with 20 crew and 10 stored turrets), against a bare call of an empty routine through a
// function pointer, as the host's own game-process call would be without the redirection.
// The world resolves handles through an array, as the host's handle lookup does.
#include <chrono>
#include <cstdio>
#include <memory>

#include "monitor_scene.h"
#include "spawner/core/monitor_passes.h"

namespace {

using namespace mod_spawner::core;

void __attribute__((noinline)) BareHostCall() { asm volatile(""); }

template <class Fn>
double NanosecondsPerCall(int calls, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

}  // namespace

int main() {
    auto scene = std::make_unique<spawner_bench::MonitorScene>();
    scene->Fill(200, 10, 1);
    SpawnerState& s = scene->state;
    spawner_bench::ArrayWorld& world = scene->world;

    void (*volatile host)() = &BareHostCall;
    const int frames = 200000;
    for (int i = 0; i < 1000; ++i) RunMonitorWith(s, world, 1000 + i);  // warm up
    const double bare = NanosecondsPerCall(frames, [&](int) { host(); });
    const double monitored = NanosecondsPerCall(frames, [&](int i) {
        host();
        RunMonitorWith(s, world, 2000 + i);
    });
    std::printf("spawner monitor, %d frames\n", frames);
    std::printf("  registered actors:      %d (alive %d), vehicles %d, crew %d, turrets 10\n", s.spw.actorsRegistered,
                s.spw.actorsAlive, s.spw.vehCount, s.spw.crewCount);
    std::printf("  bare host call:         %8.1f ns/frame\n", bare);
    std::printf("  call + monitor:         %8.1f ns/frame\n", monitored);
    std::printf("  monitor cost:           %8.1f ns/frame (%.3f%% of a 16.7 ms frame)\n", monitored - bare,
                (monitored - bare) / 16.7e6 * 100.0);
    std::printf("  turret applications:    %ld\n", world.turretsApplied);
    return 0;
}
