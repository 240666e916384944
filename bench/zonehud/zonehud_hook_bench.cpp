// In the simulated host: the script-text call redirected through fieldkit with a safe-zone panel
// showing every layer (boxed title with a picture, two pictures, a geometric health bar, an
// animated custom-picture ammunition bar, percentage labels), against the bare host call in the
// same run; and the plug-in's heap allocations once its textures are cached. Run with
// scripts/run-in-host.sh hostsim_launcher.exe zonehud_hook_bench.dll; it prints and never fails.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "common/host/entity.h"
#include "common/host/sites.h"
#include "hostsim/fixture.h"
#include "hostsim/raster_png.h"
#include "hostsim/rwtextures.h"

namespace {

using DrawScriptTextFn = void(__cdecl*)(std::uint32_t);

// Writes the pictures and settings for a one-zone panel, loads the plug-in, and redirects its
// allocation imports to wrappers that add to this counter. Warm-up frames come first, so that
// loading costs stay out of the results. The performance counter then times 5000 bare host calls
// and 5000 full frames, and the differences in the allocation and texture counts across the timed
// frames are printed beside the times.
long g_allocations = 0;
// Keeps the C calling convention of the import it replaces. The plug-in's free is not redirected,
// so blocks handed out here are released by its own runtime, which must share this heap.
void* __cdecl CountingMalloc(std::size_t size) {
    ++g_allocations;
    return std::malloc(size);
}
void* __cdecl CountingCalloc(std::size_t n, std::size_t size) {
    ++g_allocations;
    return std::calloc(n, size);
}
// Counts each call, including one that only resizes an existing block.
void* __cdecl CountingRealloc(void* p, std::size_t size) {
    ++g_allocations;
    return std::realloc(p, size);
}

// The tick difference becomes a double before the multiplication, because in 64-bit integers more
// than about 9.2e9 ticks times 1e9 would overflow. For example, 50,000 ticks at 10 MHz over 5000
// calls is 1000 ns a call.
double NsPerCall(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency, int calls) {
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart) / calls;
}

// Fills every byte with 200, alpha included, so the picture is an even, partly transparent grey.
void WritePicture(const char* path, int w, int h) {
    hostsim::Canvas c;
    c.width = w;
    c.height = h;
    c.rgba.assign(std::size_t(w) * h * 4, 200);
    hostsim::WritePng(path, c);
}

class ZoneHudHookBench : public hostsim::HostTest {};

TEST_F(ZoneHudHookBench, PanelWithEveryLayer) {
    constexpr int kCalls = 5000;
    // Read before the plug-in loads, while the call site still leads to the host's own routine;
    // afterwards it would give the redirected target.
    const auto bare = reinterpret_cast<DrawScriptTextFn>(hostsim::CallTargetAt(host::sites::kDrawScriptText));
    // CreateDirectoryA makes one level at a time, so parents come before children; an existing
    // directory just makes the call fail, which is ignored.
    for (const char* d : {"modloader", "modloader\\KIRO(Stable)", "modloader\\KIRO(Stable)\\Main",
                          "modloader\\KIRO(Stable)\\Main\\ZonesImg", "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars"})
        CreateDirectoryA(d, nullptr);
    WritePicture("modloader\\KIRO(Stable)\\Main\\ZonesImg\\logo.png", 300, 100);
    WritePicture("modloader\\KIRO(Stable)\\Main\\ZonesImg\\box.png", 60, 20);
    WritePicture("modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars\\frame.png", 256, 32);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the plug-in reads them.
    std::ofstream(Scratch().File("bench.ini"))
        << "[ZONES]\nCOUNT=1\nZ0=1,3,-50,-50,50,50\nSAFE_HP=25\nSAFE_AMMO=25\n"
           "HS_IMG=logo.png\nHS_IMG2=logo.png\nHS_I2R=30\nHS_TBIMG=box.png\nHS_BSTY=8\nHS_BANIM=0\nHS_BPCT=1\n"
           "HS_ABSTY=9\nHS_ABBG=frame.png\nHS_ABCAVS=2\nHS_ABANIM=0\n[OBJ_0]\nZONES_ON=1\n";

    hostsim::Plugin plugin("fieldkit.asi");
    ASSERT_TRUE(plugin.Loaded());
    hostsim::ControlRealTime(plugin.Module());
    // Needs the loaded module, and comes before the settings are read so that the cached state is
    // built through the wrappers. Only the malloc result decides whether a count is reported at
    // the end.
    const bool counted = hostsim::PatchImport(plugin.Module(), "msvcrt.dll", "malloc", reinterpret_cast<void*>(&CountingMalloc));
    hostsim::PatchImport(plugin.Module(), "msvcrt.dll", "calloc", reinterpret_cast<void*>(&CountingCalloc));
    hostsim::PatchImport(plugin.Module(), "msvcrt.dll", "realloc", reinterpret_cast<void*>(&CountingRealloc));
    plugin.Get<void(__cdecl*)(const char*)>("Zones_LoadFromIni")("bench.ini");
    plugin.Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive")(1);
    plugin.Get<int(__cdecl*)(const char*, int)>("Zones_SyncGoalState")("bench.ini", 0);
    auto poll = plugin.Get<int(__cdecl*)()>("Zones_PollAction");
    host::ped::Health(hostsim::Player()) = 60;
    // One frame moves both clocks by 16 ms, runs the redirected call, then polls until 0 comes
    // back, so no action is left over for the next frame.
    auto frame = [&] {
        hostsim::AdvanceGameTime(16);
        hostsim::AdvanceRealTimeMs(16);
        hostsim::RunScriptText();
        while (poll() != 0) {
        }
    };
    for (int i = 0; i < 120; ++i) frame();  // past the grace; textures loaded and cached
    const int textures = hostsim::TexRec().texturesCreated;

    LARGE_INTEGER frequency, t0, t1, t2;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < kCalls; ++i) bare(0);
    QueryPerformanceCounter(&t1);
    const long allocationsBefore = g_allocations;
    for (int i = 0; i < kCalls; ++i) {
        frame();
        // Emptied each frame so the host's draw records do not pile up over 5000 frames; this work
        // is part of the measured time.
        hostsim::Rec().ClearDraws();
        hostsim::TexRec().sprites.clear();
    }
    QueryPerformanceCounter(&t2);
    std::printf("bare host script-text call:                 %.1f ns/call\n", NsPerCall(t0, t1, frequency, kCalls));
    std::printf("redirected call, safe panel with every layer: %.1f ns/frame (clock step, polls, record)\n",
                NsPerCall(t1, t2, frequency, kCalls));
    std::printf("textures: %d after warm-up, %d new during the timed frames\n", textures,
                hostsim::TexRec().texturesCreated - textures);
    if (counted)
        std::printf("plug-in heap allocations during %d frames: %ld\n", kCalls, g_allocations - allocationsBefore);
    else
        std::printf("plug-in heap allocations: not counted (malloc is not imported from msvcrt.dll)\n");
}

}  // namespace
