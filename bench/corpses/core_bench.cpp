// Per-frame host-free work of corpse handling with every table in use: 200 trunks of 12 bodies
// placed in their load spaces, one inventory text, 32 burn slots, a throw in flight, the carry
// pose, the suspicion meter and the stored-body lookups of the skeleton update, at a quarter, half
// and all of the trunks; against copying the same tables. Bodies are placed as the trunk pass
// places them (each vehicle's layout and class taken once for its bodies, load spot, pose and
// heading kept with each body) with none, a tenth or all of the vehicles moving, and, for
// comparison, with spot, pose and heading computed afresh every frame. Prints figures.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "corpses/core/burn.h"
#include "corpses/core/cargo.h"
#include "corpses/core/carry_math.h"
#include "corpses/core/inventory_text.h"
#include "corpses/core/stored_placement.h"
#include "corpses/core/suspicion.h"
#include "corpses/core/throw_flight.h"
#include "corpses/core/trunk_table.h"

namespace {

using namespace mod_rored::core;
using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;
constexpr int kRuns = 5;  // the best run counts: other work shares the machine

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

// One vehicle per trunk; a moving one alternates between two poses, so its matrix changes every frame.
struct BenchVehicle {
    BodyFrame poses[2];
    LoadSpaceInput layout;  // every field but slot and class
    int model;
};
BenchVehicle g_vehicles[kTrunkCount];

void SetUpVehicles() {
    for (int id = 1; id < kTrunkCount; ++id) {
        BenchVehicle& v = g_vehicles[id];
        const float x = static_cast<float>(id) * 7.0f;
        v.poses[0] = {{x, 3, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        v.poses[1] = {{x + 0.2f, 3.3f, 1}, {0.9998f, -0.02f, 0}, {0.02f, 0.9998f, 0}, {0, 0, 1}};
        v.model = 403;
        v.layout = LoadSpaceInput{};
        v.layout.bounds = {-1.3f, -4.0f, -1.0f, 1.3f, 4.0f, 2.0f};
        v.layout.hasRearLight = true;
        v.layout.rearLight = {0.9f, -3.8f, 0.2f};
        v.layout.hasFrontSeat = true;
        v.layout.frontSeatY = 2.1f;
    }
}

enum class Placing { kKept, kRecomputed };

// The placement work of the trunk pass: per vehicle its frame, layout and class once, per body its
// world pose and heading; bodies without a slot are parked below the vehicle.
float PlaceStoredBodies(TrunkTables& trunks, int frame, int movingPercent, Placing placing) {
    float sink = 0;
    for (int a = trunks.activeCount - 1; a >= 0; --a) {
        const int id = trunks.activeIds[a];
        const BenchVehicle& v = g_vehicles[id];
        const bool moving = (id * 37) % 100 < movingPercent;
        const BodyFrame& at = v.poses[moving ? frame & 1 : 0];
        LoadSpaceInput in = v.layout;
        in.cargoClass = ClassifyModel(v.model, &in.bounds);
        Trunk& t = trunks.trunks[id];
        if (placing == Placing::kKept) RefreshHoldStamp(t.hold, &v, in, at, trunks.placementStamps);
        for (int i = 0; i < t.count; ++i) {
            TrunkCorpse& r = t.records[i];
            if (placing == Placing::kKept) {
                const Placement& p = r.slot == kNoSlot ? PlaceParked(t.hold) : PlaceAtLoadSpot(t.hold, r.slot);
                sink += p.pose.pos.x + p.heading;
            } else {
                in.slot = r.slot;
                const BodyFrame pose = r.slot == kNoSlot ? ParkedPose(at) : PoseInVehicle(at, ComputeLoadSpot(in));
                sink += pose.pos.x + HeadingOf(pose.fwd);
            }
        }
    }
    return sink;
}

// Microseconds per frame, the best of kRuns runs.
double RunAt(int filledTrunks, int movingPercent, Placing placing) {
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
    const BodyFrame carrier{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            sink += PlaceStoredBodies(*trunks, f, movingPercent, placing);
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
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
        best = us < best ? us : best;
    }
    if (sink == 0) std::printf("(no work done)\n");
    return best;
}

// The floor: copying the full trunk and burn tables once per frame.
double CopyFloor() {
    auto trunks = std::make_unique<TrunkTables>();
    trunks->Clear();
    auto burns = std::make_unique<BurnTables>();
    burns->InitAtLoad();
    auto copy = std::make_unique<TrunkTables>();
    auto burnCopy = std::make_unique<BurnTables>();
    float sink = 0;
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        std::memcpy(static_cast<void*>(copy.get()), trunks.get(), sizeof *copy);
        std::memcpy(static_cast<void*>(burnCopy.get()), burns.get(), sizeof *burnCopy);
        sink += static_cast<float>(copy->totalCorpses + burnCopy->activeCount + f);
    }
    if (sink == 0) std::printf("(no work done)\n");
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
}

}  // namespace

int main() {
    SetUpVehicles();
    std::printf("[bench] us per frame (best of %d runs of %d frames): stored bodies placed, %d stored-body lookups, "
                "inventory text, burn slots in proportion, throw, carry, meter\n",
                kRuns, kFrames, kPedsPerFrame);
    const int full = kTrunkCount - 1;
    for (int filled : {full / 4, full / 2, full}) {
        const double fresh = RunAt(filled, 100, Placing::kRecomputed);
        const double still = RunAt(filled, 0, Placing::kKept);
        const double tenth = RunAt(filled, 10, Placing::kKept);
        const double all = RunAt(filled, 100, Placing::kKept);
        std::printf("[bench] %4d bodies: computed every frame %6.2f; kept, vehicles moving 0%% %6.2f, "
                    "10%% %6.2f, 100%% %6.2f\n",
                    filled * kMaxTrunkRecords, fresh, still, tenth, all);
    }
    std::printf("[bench] copying the trunk and burn tables (%zu KiB): %.2f us\n",
                (sizeof(TrunkTables) + sizeof(BurnTables)) / 1024, CopyFloor());
    return 0;
}
