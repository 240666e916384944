// The whole fieldkit frame, natively: the host-free per-frame work of every module with its
// tables a quarter, half and all full (the fastest of several timed runs each: on a busy machine
// the others measure the machine), the sum over the
// modules as the whole frame, how each module grows from a quarter to full tables, and the heap
// allocations made by the timed frames. Prints figures; never fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "module_work.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace frame_bench;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetUs = 16.0;
constexpr int kRuns = 7;
constexpr double kRunSeconds = 0.02;
// Growth from a quarter to full tables still counted as linear (timing noise on a busy machine).
constexpr double kLinearRatio = 4.0 * 1.2;

const ModuleWork* const kModules[] = {&kZonesWork,   &kCorpsesWork, &kHandcuffsWork, &kSpawnerWork,
                                      &kSeccamWork, &kLasersWork,  &kSprayWork};
constexpr int kModuleCount = sizeof kModules / sizeof kModules[0];
constexpr int kQuarters[] = {1, 2, 4};

volatile float g_sink;

double SecondsFor(const ModuleWork& m, int frames, std::uint32_t& now) {
    const auto start = Clock::now();
    float sum = 0;
    for (int f = 0; f < frames; ++f) sum += m.frame(now += 16);
    g_sink = sum;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Microseconds per frame of one timed run of about kRunSeconds on freshly filled tables.
double MicrosPerFrame(const ModuleWork& m, int quarters) {
    m.fill(quarters);
    std::uint32_t now = 100000;
    int frames = 16;
    while (SecondsFor(m, frames, now) < kRunSeconds / 4 && frames < (1 << 24)) frames *= 2;  // warms up too
    g_counting = true;
    const double us = SecondsFor(m, frames, now) * 1e6 / frames;
    g_counting = false;
    return us;
}

}  // namespace

int main() {
    // The three fillings take turns run after run, so that a busy spell of the machine does not
    // fall on one of them only.
    double us[kModuleCount][3];
    double total[3] = {0, 0, 0};
    for (int m = 0; m < kModuleCount; ++m) {
        for (double& u : us[m]) u = 1e30;
        for (int run = 0; run < kRuns; ++run)
            for (int q = 0; q < 3; ++q) us[m][q] = std::min(us[m][q], MicrosPerFrame(*kModules[m], kQuarters[q]));
        for (int q = 0; q < 3; ++q) total[q] += us[m][q];
    }
    std::printf("fieldkit frame, native host-free work (us per frame, fastest of %d runs)\n", kRuns);
    std::printf("%-10s %9s %9s %9s %7s  %s\n", "module", "1/4", "1/2", "full", "x1/4", "full tables");
    for (int m = 0; m < kModuleCount; ++m) {
        const double ratio = us[m][2] / us[m][0];
        std::printf("%-10s %9.3f %9.3f %9.3f %7.2f  %s (%s)\n", kModules[m]->name, us[m][0], us[m][1], us[m][2], ratio,
                    kModules[m]->fullTables, ratio <= kLinearRatio ? "linear" : "faster than linear growth");
    }
    std::printf("%-10s %9.3f %9.3f %9.3f %7.2f\n", "frame", total[0], total[1], total[2], total[2] / total[0]);
    std::printf("heap allocations in the timed frames: %ld\n", g_allocations);
    std::printf("frame-native: %.2f us per frame at full tables, budget %.0f us (%s)\n", total[2], kBudgetUs,
                total[2] <= kBudgetUs ? "within" : "over");
    return 0;
}
