// The real fieldkit.asi in the simulated host with every table as full as the simulator's pools
// allow (tests/frame/full_tables.h), and with them a quarter and a half full: per host frame the
// heap allocations, texture uploads and VirtualQuery calls of the plug-in, and the time of each
// part of the host frame against the same part with nothing loaded, in the same run. Under Wine
// only the ratios mean something. Run with scripts/run-in-host.sh hostsim_launcher.exe
// fieldkit_frame_host_bench.dll; it prints and never fails.
#include <windows.h>

#include <cstdio>

#include "full_tables.h"
#include "hostsim/call_counts.h"
#include "hostsim/fixture.h"
#include "hostsim/frame.h"
#include "hostsim/realtime.h"
#include "hostsim/record.h"

namespace {

using frame_test::FullTablesScene;
using frame_test::SceneSize;

constexpr int kFrames = 300;
constexpr int kParts = 5;
const char* const kPartNames[kParts] = {"game process (spawner, cameras, corpses)", "skeleton updates (handcuffs)",
                                        "effects (lasers, spray)", "idle audio and HUD (weapon light)",
                                        "script text (zones, camera meter)"};
void (*const kParts_[kParts])() = {&hostsim::RunGameProcess, &hostsim::RunSkeletonUpdates, &hostsim::RunEffects,
                                   &hostsim::RunIdleAudioAndHud, &hostsim::RunScriptText};

struct PartTimes {
    double us[kParts] = {};
};

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(f.QuadPart);
}

// Microseconds per frame of each part of the host frame; `script` runs the script's calls after.
template <class Script>
PartTimes TimeParts(Script script) {
    PartTimes times;
    for (int f = 0; f < kFrames; ++f) {
        hostsim::AdvanceGameTime(16);
        hostsim::AdvanceRealTimeMs(16);
        for (int p = 0; p < kParts; ++p) {
            const double start = Now();
            kParts_[p]();
            times.us[p] += Now() - start;
        }
        script();
    }
    for (double& t : times.us) t /= kFrames;
    return times;
}

class FrameBench : public hostsim::HostTest {};

TEST_F(FrameBench, EveryTableFull) {
    const PartTimes bare = TimeParts([] { hostsim::Rec().ClearDraws(); });
    for (const bool full : {false, true}) {
        hostsim::ResetHost();  // the plug-in of the last round is unloaded; a fresh host for the next
        FullTablesScene scene(full ? SceneSize{} : SceneSize::Quarter());
        if (!scene.Ready()) {
            std::printf("the scene could not be built\n");
            return;
        }
        const long allocations = hostsim::CallCounts().allocations;
        const long queries = hostsim::CallCounts().virtualQueries;
        const int uploads = frame_test::TextureUploads();
        for (int f = 0; f < kFrames; ++f) scene.Frame();
        std::printf("%s tables, per frame over %d frames: %.2f allocations, %.2f texture uploads, %.2f VirtualQuery\n",
                    full ? "full" : "quarter", kFrames,
                    static_cast<double>(hostsim::CallCounts().allocations - allocations) / kFrames,
                    static_cast<double>(frame_test::TextureUploads() - uploads) / kFrames,
                    static_cast<double>(hostsim::CallCounts().virtualQueries - queries) / kFrames);
        // The script's calls run between the timed parts, as the game runs them between frames.
        const PartTimes loaded = TimeParts([&] { scene.ScriptCalls(); });
        double bareTotal = 0, loadedTotal = 0;
        for (int p = 0; p < kParts; ++p) {
            std::printf("  %-42s %6.1fx the bare part\n", kPartNames[p], loaded.us[p] / bare.us[p]);
            bareTotal += bare.us[p];
            loadedTotal += loaded.us[p];
        }
        std::printf("  %-42s %6.1fx the bare host frame\n", "whole frame", loadedTotal / bareTotal);
    }
}

}  // namespace
