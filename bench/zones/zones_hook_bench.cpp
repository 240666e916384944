// In the simulated host: the script-text call redirected through fieldkit with 64 zones and a
// running mission, against the bare host routine in the same run. Run with
// scripts/run-in-host.sh hostsim_launcher.exe zones_hook_bench.dll; it prints and never fails.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/host/entity.h"
#include "common/host/sites.h"
#include "hostsim/fixture.h"

namespace {

using DrawScriptTextFn = void(__cdecl*)(std::uint32_t);

// Builds a settings file with 64 zones, loads the plug-in and times three loops of 20,000 calls
// with the performance counter. The bare host routine runs first, then frames with the zones
// active, then the redirected call with them switched off. The last loop separates the cost of the
// redirection from that of the zone work. The results are printed in a different order from the
// one in which they were measured.
double NsPerCall(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency, int calls) {
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart) / calls;
}

class ZonesHookBench : public hostsim::HostTest {};

TEST_F(ZonesHookBench, ScriptTextCallWith64Zones) {
    constexpr int kCalls = 20000;
    // Must be taken before the plug-in is loaded, since loading it redirects this call site.
    const auto bare = reinterpret_cast<DrawScriptTextFn>(hostsim::CallTargetAt(host::sites::kDrawScriptText));

    std::string ini = "[ZONES]\nDANGER_FAIL=1\nDANGER_DMG=5\nCOUNT=64\n";
    char line[64];
    for (int i = 0; i < 64; ++i) {
        // 63 zones elsewhere, the last one a danger zone around the player at the origin.
        const int x = i == 63 ? -50 : 1000 + i * 30;
        // The fields are type, a constant 0, then the two corners. Zone 0 becomes
        // Z0=0,0,1000,-50,1100,50 and zone 63 becomes Z63=0,0,-50,-50,50,50; the longest line has
        // 25 characters, well within the buffer.
        std::snprintf(line, sizeof line, "Z%d=%d,0,%d,-50,%d,50\n", i, i % 3, x, x + 100);
        ini += line;
    }
    ini += "[OBJ_0]\nZONES_ON=1\n";
    std::ofstream(Scratch().File("bench.ini")) << ini;

    hostsim::Plugin plugin("fieldkit.asi");
    ASSERT_TRUE(plugin.Loaded());
    plugin.Get<void(__cdecl*)(const char*)>("Zones_LoadFromIni")("bench.ini");
    plugin.Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive")(1);
    plugin.Get<int(__cdecl*)(const char*, int)>("Zones_SyncGoalState")("bench.ini", 0);
    auto poll = plugin.Get<int(__cdecl*)()>("Zones_PollAction");
    // Stops the run if any zone line was not accepted, since the printed figures claim 64 zones.
    ASSERT_EQ(64, plugin.Get<int(__cdecl*)()>("Zones_GetCount")());
    // Large enough to outlast the danger zone: even 5 points a frame would take only 100,000 over
    // the whole loop.
    host::ped::Health(hostsim::Player()) = 1e9f;

    auto setActive = plugin.Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive");
    LARGE_INTEGER frequency, t0, t1, t2, t3, t4;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < kCalls; ++i) bare(0);
    QueryPerformanceCounter(&t1);
    for (int i = 0; i < kCalls; ++i) {
        // Game time has to move between calls for the zones to see time pass; the loop with zones
        // off leaves the clock alone and does not poll.
        hostsim::AdvanceGameTime(16);
        hostsim::RunScriptText();
        poll();
    }
    QueryPerformanceCounter(&t2);
    // Switched off between t2 and t3, so the cost of the change itself falls in neither
    // measurement.
    setActive(0);
    QueryPerformanceCounter(&t3);
    for (int i = 0; i < kCalls; ++i) hostsim::RunScriptText();
    QueryPerformanceCounter(&t4);
    std::printf("bare host script-text call:                  %.1f ns/call\n", NsPerCall(t0, t1, frequency, kCalls));
    std::printf("redirected call, zones off (chain and gate): %.1f ns/call\n", NsPerCall(t3, t4, frequency, kCalls));
    std::printf("redirected call, 64 zones, danger inside:    %.1f ns/frame (with clock step and one poll)\n",
                NsPerCall(t1, t2, frequency, kCalls));
    std::printf("player health after the run: %.1f\n", static_cast<double>(host::ped::Health(hostsim::Player())));
}

}  // namespace
