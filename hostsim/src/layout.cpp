/*
 * Rebuilds the simulated host from nothing: registrars collect layout steps, and ResetHost wipes
 * the memory and replays them in order.
 */
#include "hostsim/layout.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "hostsim/image.h"
#include "hostsim/record.h"
#include "hostsim/world_state.h"

namespace hostsim {

namespace {

std::vector<std::pair<int, LayoutStep>>& Steps() {
    // A function-local static exists from its first use, so registrars that are globals in other
    // files can add steps during static initialisation.
    static std::vector<std::pair<int, LayoutStep>> steps;
    return steps;
}

}  // namespace

LayoutRegistrar::LayoutRegistrar(int order, LayoutStep step) { Steps().emplace_back(order, step); }

void ResetHost() {
    DWORD old = 0;
    // An earlier reset left the code pages read-only, and the fills below would fault on them.
    VirtualProtect(reinterpret_cast<void*>(kHostLow), kHostHigh - kHostLow, PAGE_EXECUTE_READWRITE, &old);
    std::memset(reinterpret_cast<void*>(kHostLow), kInt3, kCodeEnd - kHostLow);
    std::memset(reinterpret_cast<void*>(kCodeEnd), 0, kHostHigh - kCodeEnd);

    Rec() = Recorder{};
    ResetWorld();
    auto steps = Steps();
    // Steps of equal order keep their registration order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& step : steps) step.second();

    VirtualProtect(reinterpret_cast<void*>(kHostLow), kCodeEnd - kHostLow, PAGE_EXECUTE_READ, &old);
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(kHostLow), kHostHigh - kHostLow);
}

}  // namespace hostsim
