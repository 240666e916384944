// Per-frame host-free work of corpse handling with every table in use: 200 trunks of 12 bodies
// placed in their load spaces, one inventory text, 32 burn slots, a throw in flight, the carry
// pose, the suspicion meter and the stored-body lookups of the skeleton update, at a quarter, half
// and all of the trunks; against copying the same tables. Prints figures.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "corpses/core/burn.h"
#include "corpses/core/cargo.h"
#include "corpses/core/carry_math.h"
#include "corpses/core/inventory_text.h"
#include "corpses/core/suspicion.h"
#include "corpses/core/throw_flight.h"
#include "corpses/core/trunk_table.h"

namespace {

using namespace mod_rored::core;
using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;

int g_peds[kBurnSlotCount];
int g_vehicle;

// Host side of the burn pass doing nothing but counting, as cheap as a host can be.
class NullHost final : public BurnHost {
public:
    long calls = 0;
    bool IsPedValid(void*) override { return ++calls, true; }
    bool ReadFrame(void*, BodyFrame& out) override {
        out = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return ++calls, true;
    }
    bool QueryGround(Vec3, float& height) override { return height = 0, ++calls, true; }
    void AttachCharHook(BurnSlot&) override { ++calls; }
    void DetachCharHook(BurnSlot&) override { ++calls; }
    int StartFire(Vec3) override { return static_cast<int>(++calls); }
    void RemoveFire(int) override { ++calls; }
    void SmokePuff(Vec3) override { ++calls; }
    void ScorchMark(std::uint32_t, Vec3, float, int) override { ++calls; }
    void SinkBody(const BurnSlot&, Vec3) override { ++calls; }
    void HideBody(const BurnSlot&, Vec3) override { ++calls; }
};

bool NoKey(int, void*) { return false; }

// Peds the skeleton update asks about each frame (stored or not), as many as the host's ped pool.
constexpr int kPedsPerFrame = 140;
std::uint8_t g_stored[kTrunkCount * kMaxTrunkRecords];

void RunAt(int filledTrunks) {
    auto trunks = std::make_unique<TrunkTables>();
    trunks->Clear();
    for (int id = 1; id <= filledTrunks; ++id) {
        for (int a = 0; a < kMaxTrunkRecords; ++a) {
            trunks->Add(id, &g_vehicle, id * 100 + a, &g_stored[(id - 1) * kMaxTrunkRecords + a], 7, nullptr, {12, 8});
        }
    }
    const int burning = kBurnSlotCount * filledTrunks / (kTrunkCount - 1);
    auto burns = std::make_unique<BurnTables>();
    burns->InitAtLoad();
    NullHost host;
    for (int i = 0; i < burning; ++i) {
        burns->progress[i + 1] = 0.4f;
        burns->EnsureManualSlot(&g_peds[i], i + 1, host);
    }
    RenameEditor editor;
    editor.Clear();
    const KeyReader keys{&NoKey, nullptr};
    char text[256];
    float meter = 0;
    float sink = 0;

    const Bounds box{-1.3f, -4.0f, -1.0f, 1.3f, 4.0f, 2.0f};
    const BodyFrame carrier{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        for (int a = 0; a < trunks->activeCount; ++a) {
            const Trunk& t = trunks->trunks[trunks->activeIds[a]];
            for (int i = 0; i < t.count; ++i) {
                LoadSpaceInput in{};
                in.bounds = box;
                in.cargoClass = ClassifyModel(403, &box);
                in.slot = t.records[i].slot < 0 ? 0 : t.records[i].slot;
                sink += ComputeLoadSpot(in).local.z;
            }
        }
        sink += static_cast<float>(FormatTrunkInventory(*trunks, editor, 1 + f % 200, 12, f % 12, text, sizeof text, keys));
        burns->FireBookkeeping(0.033f);
        burns->Pass(0.033f, host);
        FlightState flight = LaunchFlight(carrier);
        sink += AdvanceFlight(flight, 0.033f).z;
        CarryInput carry{carrier, {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0.62f}, {-0.18f, 0, 0.42f},
                         {3, 0, 0.1f}, 0.18f, 0.18f, 0.125f};
        sink += ComputeCarryPose(carry).corpse.pos.z;
        sink += static_cast<float>(UpdateSuspicion(meter, false, f % 2, 2, 33));
        sink += static_cast<float>(CanReach(250, carrier, {0, 1, 0}));
        for (int p = 0; p < kPedsPerFrame; ++p) sink += trunks->HoldsCorpse(&g_stored[(p * 17 + f) % sizeof g_stored]) ? 1.0f : 0.0f;
    }
    const double work = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;

    auto copy = std::make_unique<TrunkTables>();
    auto burnCopy = std::make_unique<BurnTables>();
    const auto floorStart = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        std::memcpy(static_cast<void*>(copy.get()), trunks.get(), sizeof *copy);
        std::memcpy(static_cast<void*>(burnCopy.get()), burns.get(), sizeof *burnCopy);
        sink += static_cast<float>(copy->totalCorpses + burnCopy->activeCount);
    }
    const double floorUs = std::chrono::duration<double, std::micro>(Clock::now() - floorStart).count() / kFrames;

    std::printf("[bench] %d stored bodies placed, %d stored-body lookups, inventory text, %d burn slots, throw, "
                "carry, meter: %.2f us per frame; copying the tables (%zu KiB): %.2f us; host calls per frame %.1f "
                "(%g)\n",
                trunks->totalCorpses, kPedsPerFrame, burns->activeCount, work, (sizeof *trunks + sizeof *burns) / 1024,
                floorUs, static_cast<double>(host.calls) / kFrames, static_cast<double>(sink != 0));
}

}  // namespace

int main() {
    const int full = kTrunkCount - 1;
    for (int filled : {full / 4, full / 2, full}) RunAt(filled);
    return 0;
}
