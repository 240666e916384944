// Per-frame figures of the raw-mouse and sky cores: nanoseconds per call, next to a floor that
// copies the same amount of data.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/frame_handover.h"
#include "core/raw_packet.h"
#include "core/sky_plan.h"
#include "core/sky_strip.h"

namespace {

// The clock is read once before and once after the loop, so its cost is spread over all calls,
// while the loop's own overhead stays in the result. Passing the index lets fn vary its input.
template <class Fn>
double NanosPerCall(int calls, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

// A volatile store must be carried out, so the work behind the stored value cannot be dropped as
// unused.
volatile float g_sink;

}  // namespace

int main() {
    constexpr int kCalls = 2000000;
    using namespace pointerinput;
    MouseRecord acc{}, now{}, before{};
    AbsolutePosition last;
    const double packet = NanosPerCall(kCalls, [&](int i) {
        // The fields cycle with the index: i = 13 gives 13, 5 and -1 for the three that vary.
        const RawMousePacket p{0, static_cast<std::uint16_t>(i & 0x7FF), 120, i & 7, -(i & 3)};
        AccumulatePacket(acc, last, p);
    });
    GKeyBlock keysAcc{}, keysNow{}, keysBefore{};
    const double handOver = NanosPerCall(kCalls, [&](int i) {
        acc.x = float(i & 15);
        HandOverMouse(acc, now, before, {true, false, false});
        HandOverGKeys(keysAcc, keysNow, keysBefore);
        g_sink = MouseWasUsed(now, keysNow) ? 1.0f : 0.0f;
    });
    const double copyFloor = NanosPerCall(kCalls, [&](int i) {
        acc.x = float(i & 15);
        // before must take the old value of now before now is overwritten; the keys follow the
        // same order.
        before = now;
        now = acc;
        keysBefore = keysNow;
        keysNow = keysAcc;
        g_sink = now.x;
    });

    using namespace skyshade;
    SkyInputs in{{0, 0, 40}, {0, 1, 0}, 70, {30, 60, 150}, {200, 180, 150}, {40, 40, 40}, 0xFFFFFFFFu, 1920, 1080,
                 16.0f / 9.0f};
    std::int32_t n = 0, k = 0;
    std::uint16_t indices[64];
    SkyVertex vertices[32];
    const SkyBuffer buffer{&n, &k, indices, vertices};
    // This loop and its floor run a quarter of the calls, and the average divides by that same
    // smaller count, so the figures stay comparable.
    const double sky = NanosPerCall(kCalls / 4, [&](int i) {
        in.position.z = float(i & 127);
        const SkyPlan p = PlanSky(in);
        // The buffer points at n and k, so setting them back to 4 and 6 starts every call at the
        // same fill level in the fixed arrays.
        n = 4;
        k = 6;
        ExtendStrip(buffer, p.lowLeft, p.lowRight, p.bottom);
        ExtendStrip(buffer, p.bottomLeft, p.bottomRight, p.floor);
        const float uv[4] = {0, p.v, p.u, p.v};
        FixUpLast(buffer, uv, 2);
        g_sink = vertices[7].v;
    });
    SkyVertex copy[8];
    const double skyFloor = NanosPerCall(kCalls / 4, [&](int i) {
        vertices[0].u = float(i);
        std::memcpy(copy, vertices, sizeof copy);
        g_sink = copy[0].u;
    });

    std::printf("raw packet accumulation:      %7.1f ns/packet\n", packet);
    std::printf("frame hand-over (mouse+keys): %7.1f ns/frame  (copy floor %5.1f ns)\n", handOver, copyFloor);
    std::printf("sky plan and strips:          %7.1f ns/frame  (8-vertex copy floor %5.1f ns)\n", sky, skyFloor);
    return 0;
}
