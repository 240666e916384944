// The zone frame with 64 zones against an empty frame, and the heap allocations made per frame.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "zones/core/zone_frame.h"

namespace {

// Replaces the global allocation operators to count heap use, then compares a full zone frame with
// a single trivial call. The scene is prepared once, and each of the two million frames steps the
// clocks by hand, passes the frame gate and runs the zone effects on the same runtime state. The
// count is read just before and after the zone loop, so setup and printing are left out.
std::atomic<long> g_allocations{0};

}  // namespace

// A zero-size request asks malloc for one byte, because malloc(0) may return null while operator
// new must return a valid pointer or throw.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace mod_zones;

// Kept out of line so that the baseline really contains a call.
__attribute__((noinline)) void EmptyFrame(std::uint32_t& sink, std::uint32_t now) { sink += now; }

struct Scene {
    ZoneRuntime rt;
    ZoneRect zones[kMaxZones];
    EffectSettings fx;
    PlayerSample player{};
    FrameClock clock{100000, 5000000, false};
};

// 64 zones of all three types in a row along x; the player stands in the last danger zone with a
// car, so the membership pass, the danger damage, the car ladder, the tint and the panel all run.
void Prepare(Scene& s) {
    // Each zone is 90 wide with a gap of 10, and i % 3 sets its type. Zone 63 gets type 0 and
    // spans x 6300 to 6390, so the player's fixed x of 6345 is its centre and must move if
    // kMaxZones changes.
    for (int i = 0; i < kMaxZones; ++i) {
        s.zones[i] = {i % 3, i % 12, i * 100.0f, 0, i * 100.0f + 90, 90};
    }
    s.fx.dangerVehRate = 20;
    s.player = {6345, 45, 1e9f, 100, 3, 120, true, {true, 0x5000, 0, 0, 400, 1e9f}};
    SetRuntimeActive(s.rt, true, s.clock.realNowMs);
    ApplyGoalState(s.rt, true);
    // Set after the two calls above, so that no grace period they leave behind delays the effects.
    s.rt.startupGraceSec = 0;
}

double NsPerFrame(std::chrono::steady_clock::duration d, int frames) {
    return std::chrono::duration<double, std::nano>(d).count() / frames;
}

}  // namespace

int main() {
    constexpr int kFrames = 2000000;
    static Scene scene;
    Prepare(scene);
    const BannerTexts banners{"ZONE VIOLATION - MISSION FAILED!", "LEFT SAFE ZONE - MISSION FAILED!"};

    std::uint32_t sink = 0;
    auto t0 = std::chrono::steady_clock::now();
    // The unsigned sum wraps by definition: 0 to 1,999,999 adds up to 1,999,999,000,000, which
    // leaves 2,839,207,360 in 32 bits.
    for (int i = 0; i < kFrames; ++i) EmptyFrame(sink, static_cast<std::uint32_t>(i));
    const auto empty = std::chrono::steady_clock::now() - t0;

    const long allocationsBefore = g_allocations.load();
    float checksum = 0;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        scene.clock.gameNowMs += 16;
        scene.clock.realNowMs += 16;
        // Nothing polls here, so the last poll time is set to the current time by hand before the
        // gate looks at the runtime.
        scene.rt.lastPollTickMs = scene.clock.realNowMs;
        float dt = 0;
        if (BeginZoneFrame(scene.rt, kMaxZones, scene.clock, dt) != FrameGate::kRun) continue;
        const ZoneFrameResult r = RunZoneEffects(scene.rt, scene.zones, kMaxZones, scene.fx, banners, scene.clock,
                                                 dt, scene.player, {1920, 1080});
        checksum += r.tintDraw.color.a + r.panelFrame.mainBar.value;
        // Clears the flags raised by this frame, as no poll is there to take them.
        scene.rt.pendingFlags = 0;
    }
    const auto zones = std::chrono::steady_clock::now() - t0;
    const long allocations = g_allocations.load() - allocationsBefore;

    std::printf("zones frame, 64 zones (membership, danger, car, tint, panel): %.1f ns/frame\n",
                NsPerFrame(zones, kFrames));
    std::printf("empty frame (one call):                                    %.1f ns/frame\n",
                NsPerFrame(empty, kFrames));
    std::printf("heap allocations in %d zone frames: %ld\n", kFrames, allocations);
    std::printf("(checksum %.1f, sink %u)\n", static_cast<double>(checksum), sink);
    return 0;
}
