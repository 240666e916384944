// What a frame costs the module in system calls, counted through fieldkit.asi's own imports:
// memory queries are bounded by the regions the frame touches (the probe caches of a step, of the
// skeleton updates and of the script's burn calls), not by the number of stored, bleeding and
// burning bodies, and a frame allocates nothing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/probe_cache.h"
#include "corpses_fixture.h"
#include "hostsim/realtime.h"

namespace corpses_test {
namespace {

long g_queries = 0;
long g_allocations = 0;

SIZE_T WINAPI CountedVirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T size) {
    ++g_queries;
    return VirtualQuery(address, info, size);
}
void* __cdecl CountedMalloc(std::size_t size) {
    ++g_allocations;
    return std::malloc(size);
}
void* __cdecl CountedCalloc(std::size_t count, std::size_t size) {
    ++g_allocations;
    return std::calloc(count, size);
}
void* __cdecl CountedRealloc(void* p, std::size_t size) {
    ++g_allocations;
    return std::realloc(p, size);
}

class FrameCost : public CorpseTest {
protected:
    void CountFieldkitCalls() {
        HMODULE m = plugin->Module();
        ASSERT_TRUE(hostsim::PatchImport(m, "kernel32.dll", "VirtualQuery", reinterpret_cast<void*>(&CountedVirtualQuery)));
        ASSERT_TRUE(hostsim::PatchImport(m, "msvcrt.dll", "malloc", reinterpret_cast<void*>(&CountedMalloc)));
        ASSERT_TRUE(hostsim::PatchImport(m, "msvcrt.dll", "calloc", reinterpret_cast<void*>(&CountedCalloc)));
        ASSERT_TRUE(hostsim::PatchImport(m, "msvcrt.dll", "realloc", reinterpret_cast<void*>(&CountedRealloc)));
    }

    // Stores `bodies` in trucks (every other one an open truck, whose bodies are shown), with a
    // carry, the control lock and `bleeding` headless bodies; then counts over frames.
    struct PerFrame {
        double queries, allocations;
    };
    PerFrame Measure(int bodies, int bleeding) {
        std::vector<void*> spawned;
        void* truck = nullptr;
        for (int b = 0; b < bodies; ++b) {
            if (b % 12 == 0) {
                truck = hostsim::SpawnVehicle((b / 12) % 2 ? 433 : 403, {static_cast<float>(b), 40, 0});
                spawned.push_back(truck);
            }
            void* body = hostsim::SpawnPed(20, {0, 0, 0}, 0.0f);
            spawned.push_back(body);
            EXPECT_NE(-1, rored.addTrunkCorpse(b / 12 + 1, truck, b + 1, body, 20, nullptr));
            if (b < bleeding) {
                hostsim::MakeHeadless(body);
                rored.setCarrySync(carrier, body);  // registers its bleed
            }
        }
        rored.setCarrySync(carrier, carried);
        rored.lockCarryControls(1);
        Frames(2);
        g_queries = g_allocations = 0;
        constexpr int kFrames = 8;
        Frames(kFrames);
        const PerFrame out{static_cast<double>(g_queries) / kFrames, static_cast<double>(g_allocations) / kFrames};
        rored.reset();
        for (void* e : spawned) hostsim::FreeEntity(e);
        return out;
    }

    void* carrier = nullptr;
    void* carried = nullptr;
};

TEST_F(FrameCost, QueriesDoNotGrowWithTheTablesAndFramesDoNotAllocate) {
    carrier = hostsim::SpawnPed(7, {0, 0, 0});
    carried = hostsim::SpawnPed(8, {1, 0, 0}, 0.0f);
    CountFieldkitCalls();
    struct Case {
        int bodies, bleeding;
    } cases[] = {{1, 0}, {24, 4}, {48, 8}, {96, 16}};
    std::vector<PerFrame> seen;
    for (const Case& c : cases) {
        seen.push_back(Measure(c.bodies, c.bleeding));
        std::printf("[cost] %d stored, %d bleeding: %.1f VirtualQuery, %.1f allocations per frame\n", c.bodies,
                    c.bleeding, seen.back().queries, seen.back().allocations);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LE(seen[i].queries, 2.0 * fk::ProbeCache::kRegions) << cases[i].bodies << " bodies";
        EXPECT_EQ(0.0, seen[i].allocations) << cases[i].bodies << " bodies";
    }
    EXPECT_GT(seen[0].queries, 0.0);  // the counter sees the module's probes
}

// The mission script heats every burning body every frame; the calls of one frame share what
// their probes learnt, so the queries they make do not grow with the bodies.
TEST_F(FrameCost, BurnCallsOfAFrameQueryMemoryOnlyForNewRegions) {
    CountFieldkitCalls();
    auto queriesPerFrame = [&](int bodies) {
        std::vector<void*> peds;
        for (int i = 0; i < bodies; ++i) peds.push_back(hostsim::SpawnPed(21, {static_cast<float>(i), 5, 0}, 0.0f));
        constexpr int kFrames = 8;
        long queries = 0;
        for (int f = 0; f < kFrames + 2; ++f) {
            Frame();
            const long before = g_queries;
            for (int i = 0; i < bodies; ++i) EXPECT_EQ(0, rored.tickBurnHeat(peds[i], 101 + i, 1));
            if (f >= 2) queries += g_queries - before;  // the first frames attach the char hooks
        }
        rored.reset();
        for (void* p : peds) hostsim::FreeEntity(p);
        return static_cast<double>(queries) / kFrames;
    };
    const double one = queriesPerFrame(1);
    const double sixteen = queriesPerFrame(16);
    std::printf("[cost] burn calls: %.1f VirtualQuery a frame for 1 body, %.1f for 16\n", one, sixteen);
    EXPECT_GT(one, 0.0);  // the counter sees the calls' probes
    EXPECT_LE(sixteen, one + 2.0);
}

}  // namespace
}  // namespace corpses_test
