// Corpse handling: the trunk pass's placement of the stored bodies of every trunk (each trunk its
// own vehicle, read once per frame; a tenth of the vehicles move every frame, half of them show
// their load space), one inventory text, the burn slots' bookkeeping and pass, a throw in flight,
// the carry pose, the suspicion meter, and the skeleton update's stored-body question for 140
// peds (half of them stored); the burn pass against a host that does nothing. What the host is
// asked or given (vehicle reads, validity, the writes to the bodies) stays out: each vehicle is
// copied once per frame as the module reads it, each body's write is a checksum of what it gets.
#include <bit>
#include <memory>

#include "corpses/core/burn.h"
#include "corpses/core/cargo.h"
#include "corpses/core/carry_math.h"
#include "corpses/core/inventory_text.h"
#include "corpses/core/suspicion.h"
#include "corpses/core/throw_flight.h"
#include "corpses/core/trunk_placing.h"
#include "corpses/core/trunk_table.h"
#include "module_work.h"

namespace frame_bench {

namespace {

using namespace mod_rored::core;

constexpr int kPedsUpdated = 140;
constexpr int kMovingPercent = 10;

int g_peds[kBurnSlotCount];
int g_others[kPedsUpdated];

// Stored bodies: only their addresses matter (the writes to them are the host's business).
constexpr int kBodies = (kTrunkCount - 1) * kMaxTrunkRecords;
int g_bodies[kBodies];

// A vehicle as the host shows it: two places it moves between, its layout, its load space.
struct BenchVehicle {
    BodyFrame poses[2];
    HeldVehicle held;  // as read this frame
    bool moving;
};
BenchVehicle g_vehicles[kTrunkCount];

class NullHost final : public BurnHost {
public:
    bool IsPedValid(void*) override { return true; }
    bool ReadFrame(void*, BodyFrame& out) override {
        out = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return true;
    }
    bool QueryGround(Vec3, float& height) override { return height = 0, true; }
    void AttachCharHook(BurnSlot&) override {}
    void DetachCharHook(BurnSlot&) override {}
    int StartFire(Vec3) override { return 1; }
    void RemoveFire(int) override {}
    void SmokePuff(Vec3) override {}
    void ScorchMark(std::uint32_t, Vec3, float, int) override {}
    void SinkBody(const BurnSlot&, Vec3) override {}
    void HideBody(const BurnSlot&, Vec3) override {}
};

std::unique_ptr<TrunkTables> g_trunks = std::make_unique<TrunkTables>();
std::unique_ptr<BurnTables> g_burns = std::make_unique<BurnTables>();
NullHost g_host;
RenameEditor g_editor;
float g_meter = 0;

bool NoKey(int, void*) { return false; }

void SetUpVehicle(int id) {
    BenchVehicle& v = g_vehicles[id];
    const float x = static_cast<float>(id) * 7.0f;
    v.poses[0] = {{x, 3, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    v.poses[1] = {{x + 0.2f, 3.3f, 1}, {0.9998f, -0.02f, 0}, {0.02f, 0.9998f, 0}, {0, 0, 1}};
    v.moving = (id * 37) % 100 < kMovingPercent;
    v.held = HeldVehicle{};
    v.held.vehicle = &v;
    v.held.layout.bounds = {-1.3f, -4.0f, -1.0f, 1.3f, 4.0f, 2.0f};
    v.held.layout.cargoClass = ClassifyModel(403, &v.held.layout.bounds);
    v.held.layout.hasRearLight = true;
    v.held.layout.rearLight = {0.9f, -3.8f, 0.2f};
    v.held.layout.hasFrontSeat = true;
    v.held.layout.frontSeatY = 2.1f;
    v.held.cargoVisible = id % 2 == 0;
}

// The host's answer for the vehicle this frame (ReadVehicleHold in the module).
const HeldVehicle& ReadVehicle(const void* vehicle, int frame) {
    BenchVehicle& v = *static_cast<BenchVehicle*>(const_cast<void*>(vehicle));
    v.held.frame = v.poses[v.moving ? frame & 1 : 0];
    return v.held;
}

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The trunk pass: per trunk its vehicle read once, per body the placement the module writes (its
// pose and heading folded into a checksum where the module hands them to the host).
std::uint32_t PlaceStoredBodies(int frame) {
    std::uint32_t written = 0;
    for (int a = g_trunks->activeCount - 1; a >= 0; --a) {
        Trunk& t = g_trunks->trunks[g_trunks->activeIds[a]];
        TrunkPlacing placing(*g_trunks, t);
        const void* read = nullptr;
        const HeldVehicle* held = nullptr;
        for (int i = 0; i < t.count; ++i) {
            TrunkCorpse& r = t.records[i];
            if (r.vehicle != read) held = &ReadVehicle(read = r.vehicle, frame);
            const BodyWrite w = placing.Plan(r, *held);
            written ^= Bits(w.at->pose.pos.x) ^ Bits(w.at->pose.fwd.y) ^ Bits(w.at->heading) ^
                       (w.hide | w.show << 1 | w.relink << 2);
        }
        placing.Finish();
    }
    return written;
}

void Fill(int quarters) {
    g_trunks->Clear();
    for (int id = 1; id < Filled(kTrunkCount - 1, quarters) + 1; ++id) {
        SetUpVehicle(id);
        for (int a = 0; a < kMaxTrunkRecords; ++a)
            g_trunks->Add(id, &g_vehicles[id], id * 100 + a, &g_bodies[(id - 1) * kMaxTrunkRecords + a], 7, nullptr,
                          {12, 8});
    }
    g_burns->InitAtLoad();
    for (int i = 0; i < Filled(kBurnSlotCount, quarters); ++i) {
        g_burns->progress[i + 1] = 0.4f;
        g_burns->EnsureManualSlot(&g_peds[i], i + 1, g_host);
    }
    g_editor.Clear();
}

float Frame(std::uint32_t nowMs) {
    static const BodyFrame carrier{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int f = static_cast<int>(nowMs / 16);
    float sink = static_cast<float>(PlaceStoredBodies(f) & 0xFF);
    char text[256];
    const KeyReader keys{&NoKey, nullptr};
    sink += static_cast<float>(FormatTrunkInventory(*g_trunks, g_editor, 1 + f % 200, 12, f % 12, text, sizeof text, keys));
    g_burns->FireBookkeeping(0.033f);
    g_burns->Pass(0.033f, g_host);
    FlightState flight = LaunchFlight(carrier);
    sink += AdvanceFlight(flight, 0.033f).z;
    const CarryInput carry{carrier, {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0.62f}, {-0.18f, 0, 0.42f},
                           {3, 0, 0.1f}, 0.18f, 0.18f, 0.125f};
    sink += ComputeCarryPose(carry).corpse.pos.z;
    sink += static_cast<float>(UpdateSuspicion(g_meter, false, f % 2, 2, 33));
    sink += static_cast<float>(CanReach(250, carrier, {0, 1, 0}));
    for (int p = 0; p < kPedsUpdated; ++p) {
        const void* ped = p % 2 ? static_cast<const void*>(&g_bodies[p * 17]) : &g_others[p];
        sink += g_trunks->HoldsCorpse(ped) ? 1.0f : 0.0f;
    }
    return sink;
}

}  // namespace

const ModuleWork kCorpsesWork{"corpses", "200 trunks of 12 bodies, 32 burn slots, 140 peds asked", &Fill, &Frame};

}  // namespace frame_bench
