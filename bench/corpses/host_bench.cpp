// A full StepRoredNative on the real fieldkit.asi in the simulated host with every table in use:
// 8 trucks holding 12 bodies each, 32 manual burn slots, a carry with the control lock, a throw
// in flight; against the bare host frame of the simulator in the same run. Prints figures;
// asserts nothing about time.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "hostsim/corpses.h"
#include "hostsim/fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;
constexpr int kTrucks = 8;
constexpr int kBodiesPerTruck = 12;
constexpr int kBurning = 32;

// Average cost of one simulated frame. The callback and the clearing below are timed too, so they
// count in both measurements.
template <class PerFrame>
double MicrosPerFrame(PerFrame perFrame) {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        hostsim::AdvanceGameTime(33);
        hostsim::RunGameProcess();
        perFrame();
        // Emptied every frame so that records do not pile up over the run and weigh on the later
        // frames.
        hostsim::Rec().ClearDraws();
        hostsim::CorpseRec() = hostsim::CorpseRecorder{};
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
}

class CorpsesBench : public hostsim::HostTest {};

TEST_F(CorpsesBench, FullStepAgainstTheBareHostFrame) {
    hostsim::SetGameTime(10000);
    hostsim::SetTimeStep(1.65f);
    // Taken before the plug-in is loaded, so the later difference shows what the plug-in and the
    // calls to it add.
    const double bare = MicrosPerFrame([] {});

    hostsim::Plugin plugin("fieldkit.asi");
    auto add = plugin.Get<int(__cdecl*)(int, void*, int, void*, int, const char*)>("RoredAddTrunkCorpse");
    auto carry = plugin.Get<void(__cdecl*)(void*, void*)>("RoredSetCarrySync");
    auto lock = plugin.Get<void(__cdecl*)(int)>("RoredLockCarryControls");
    auto heat = plugin.Get<int(__cdecl*)(void*, int, int)>("RoredTickBurnHeat");
    auto launch = plugin.Get<void(__cdecl*)(int, void*, void*)>("RoredLaunchThrow");
    auto poll = plugin.Get<int(__cdecl*)(int*)>("RoredPollThrowLanded");
    // Ends the test if any pointer is null, before the first call through one.
    ASSERT_TRUE(add && carry && lock && heat && launch && poll);

    for (int t = 0; t < kTrucks; ++t) {
        void* truck = hostsim::SpawnVehicle(403, {static_cast<float>(t) * 12.0f, 40, 0});
        for (int b = 0; b < kBodiesPerTruck; ++b) {
            void* body = hostsim::SpawnPed(20, {0, 0, 0}, 0.0f);
            // Trunk numbers start at 1 and body numbers run on across trucks: t = 2, b = 3 gives
            // trunk 3 and body 2 x 12 + 3 + 1 = 28.
            add(t + 1, truck, t * kBodiesPerTruck + b + 1, body, 20, nullptr);
        }
    }
    std::vector<void*> burning;
    for (int i = 0; i < kBurning; ++i) {
        burning.push_back(hostsim::SpawnPed(21, {static_cast<float>(i), -20, 0}, 0.0f));
        // Numbers 101 to 132 stay clear of the stored bodies' 1 to 96. The last argument is 1 here
        // and 0 in the timed loop.
        heat(burning.back(), 101 + i, 1);
    }
    void* carrier = hostsim::SpawnPed(7, {0, 0, 0});
    void* carried = hostsim::SpawnPed(8, {1, 0, 0}, 0.0f);
    void* thrown = hostsim::SpawnPed(8, {2, 0, 0}, 0.0f);
    carry(carrier, carried);
    lock(1);
    // A slab with its top at height 0, reaching under the trucks and peds, for the throws to land
    // on.
    hostsim::AddWall({-100, -100, -1}, {100, 100, 0});
    int throwId = 1;
    launch(throwId, thrown, carrier);

    const double full = MicrosPerFrame([&] {
        for (int i = 0; i < kBurning; ++i) heat(burning[i], 101 + i, 0);
        int code = 0;
        // A landed throw is followed at once by one with the next number; after three landings
        // throwId is 4 and the report prints 3.
        if (poll(&code) == throwId) launch(++throwId, thrown, carrier);
    });
    std::printf("[bench] %d stored bodies, %d burn slots, carry, lock and a throw, %d frames: %.1f us per frame; "
                "bare host frame %.1f us; added %.1f us (%d throws landed)\n",
                kTrucks * kBodiesPerTruck, kBurning, kFrames, full, bare, full - bare, throwId - 1);
}

}  // namespace
