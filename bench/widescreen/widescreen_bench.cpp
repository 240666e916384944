// Prints nanoseconds per call of the per-frame widescreen math against a record copy.
#include <chrono>
#include <cstdio>

#include "aspectfix/core/fov_table.h"
#include "aspectfix/core/hud_scale.h"
#include "wideview/core/horplus_scale.h"

namespace {

// Times three lambdas in the same two-million-call loop: a plain record copy as the floor, the
// scale computation, and the aspect, field of view and HUD math together. Each lambda adds its
// result to a volatile float, so the work cannot be dropped, and each figure includes that load
// and store.
constexpr int kCalls = 2'000'000;
// The lambdas index this table with % 5, so adding or removing a size means changing that divisor
// too.
const int kSizes[][2] = {{640, 480}, {1920, 1080}, {2560, 1080}, {768, 1024}, {1366, 768}};

template <class Fn>
double NanosPerCall(Fn fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) fn(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / kCalls;
}

}  // namespace

int main() {
    volatile float sink = 0;
    wideview::HorPlusScale source = wideview::ComputeHorPlusScale(1920, 1080);
    // Stays 0, but being volatile it is read on each call, so the compiler cannot work out the
    // table index in advance; i = 7 gives index 2, the 2560x1080 entry.
    volatile int size = 0;
    const double copy = NanosPerCall([&](int i) {
        wideview::HorPlusScale r = source;
        r.scaleX += static_cast<float>(i & 1);
        sink = sink + r.scaleX;
    });
    const double scale = NanosPerCall([&](int i) {
        const auto& s = kSizes[(i + size) % 5];
        sink = sink + wideview::ComputeHorPlusScale(s[0], s[1]).fovScale;
    });
    const double fov = NanosPerCall([&](int i) {
        const auto& s = kSizes[(i + size) % 5];
        const float a = aspectfix::AspectOf(s[0], s[1]);
        sink = sink + aspectfix::WidenFov(70.0f, a, false).fov + aspectfix::HudScaleX(a);
    });
    std::printf("record copy (floor)            %8.2f ns/call\n", copy);
    std::printf("wideview ComputeHorPlusScale    %8.2f ns/call (x5 per frame: %.2f ns)\n", scale, 5 * scale);
    std::printf("aspectfix aspect+WidenFov+HUD   %8.2f ns/call\n", fov);
    return sink == 12345.0f ? 1 : 0;
}
