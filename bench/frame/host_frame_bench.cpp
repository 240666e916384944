// The real fieldkit.asi in the simulated host with every table as full as the simulator's pools
// allow (tests/frame/full_tables.h), then a quarter full: per host frame the heap allocations and
// texture uploads of the plug-in, and for each part of the host frame its time as a multiple of
// the bare host frame (the simulator alone, in the same run), its growth from a quarter to full
// tables and its VirtualQuery calls. Under Wine only ratios and counts mean something. Run with
// scripts/run-in-host.sh hostsim_launcher.exe fieldkit_frame_host_bench.dll; it prints and never
// fails.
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
void (*const kPartRuns[kParts])() = {&hostsim::RunGameProcess, &hostsim::RunSkeletonUpdates, &hostsim::RunEffects,
                                     &hostsim::RunIdleAudioAndHud, &hostsim::RunScriptText};

struct PartFigures {
    double us[kParts] = {};
    double queries[kParts] = {};  // VirtualQuery calls of the plug-in per frame
    double scriptQueries = 0;     // the same, made by the script's calls
    double total() const {
        double t = 0;
        for (double u : us) t += u;
        return t;
    }
};

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(f.QuadPart);
}

// Per frame, each part of the host frame; `script` runs the script's calls after the frame.
template <class Script>
PartFigures MeasureParts(Script script) {
    PartFigures figures;
    for (int f = 0; f < kFrames; ++f) {
        hostsim::AdvanceGameTime(16);
        hostsim::AdvanceRealTimeMs(16);
        for (int p = 0; p < kParts; ++p) {
            const long queries = hostsim::CallCounts().virtualQueries;
            const double start = Now();
            kPartRuns[p]();
            figures.us[p] += Now() - start;
            figures.queries[p] += static_cast<double>(hostsim::CallCounts().virtualQueries - queries);
        }
        const long queries = hostsim::CallCounts().virtualQueries;
        script();
        figures.scriptQueries += static_cast<double>(hostsim::CallCounts().virtualQueries - queries);
    }
    figures.scriptQueries /= kFrames;
    for (int p = 0; p < kParts; ++p) {
        figures.us[p] /= kFrames;
        figures.queries[p] /= kFrames;
    }
    return figures;
}

class FrameBench : public hostsim::HostTest {};

TEST_F(FrameBench, EveryTableFull) {
    const double bare = MeasureParts([] { hostsim::Rec().ClearDraws(); }).total();
    std::printf("times as multiples of the bare host frame (the simulator alone, nothing loaded)\n");
    PartFigures quarter;
    for (const bool full : {false, true}) {
        hostsim::ResetHost();  // the plug-in of the last round is unloaded; a fresh host for the next
        FullTablesScene scene(full ? SceneSize{} : SceneSize::Quarter());
        if (!scene.Ready()) {
            std::printf("the scene could not be built\n");
            return;
        }
        const long allocations = hostsim::CallCounts().allocations;
        const int uploads = frame_test::TextureUploads();
        // The script's calls run between the timed parts, as the game runs them between frames.
        const PartFigures loaded = MeasureParts([&] { scene.ScriptCalls(); });
        const double allocationsPerFrame =
            static_cast<double>(hostsim::CallCounts().allocations - allocations) / kFrames;
        const double uploadsPerFrame = static_cast<double>(frame_test::TextureUploads() - uploads) / kFrames;
        std::printf("%s tables, per frame over %d frames: %.2f allocations, %.2f texture uploads\n",
                    full ? "full" : "quarter", kFrames, allocationsPerFrame, uploadsPerFrame);
        for (int p = 0; p < kParts; ++p) {
            std::printf("  %-42s %7.1fx", kPartNames[p], loaded.us[p] / bare);
            if (full) std::printf("  %5.2fx the quarter", loaded.us[p] / quarter.us[p]);
            std::printf("  %5.2f VirtualQuery\n", loaded.queries[p]);
        }
        std::printf("  %-42s %34.2f VirtualQuery\n", "script calls (polls, camera check, burn heat)",
                    loaded.scriptQueries);
        std::printf("  %-42s %7.1fx", "whole frame", loaded.total() / bare);
        if (full) std::printf("  %5.2fx the quarter", loaded.total() / quarter.total());
        std::printf("\n");
        if (full) {
            double queries = loaded.scriptQueries;
            for (double q : loaded.queries) queries += q;
            // Read by scripts/bench.sh for its frame-budget line.
            std::printf("frame-host: %.2f VirtualQuery, %.2f allocations, %.2f uploads per frame\n", queries,
                        allocationsPerFrame, uploadsPerFrame);
        }
        if (!full) quarter = loaded;
    }
}

}  // namespace
