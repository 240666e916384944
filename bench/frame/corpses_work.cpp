// Corpse handling: the stored bodies of every trunk placed in their load spaces, one inventory
// text, the burn slots' bookkeeping and pass, a throw in flight, the carry pose, the suspicion
// meter, and the skeleton update's stored-body question for 140 peds (half of them stored); the
// burn pass against a host that does nothing.
#include <memory>

#include "corpses/core/burn.h"
#include "corpses/core/cargo.h"
#include "corpses/core/carry_math.h"
#include "corpses/core/inventory_text.h"
#include "corpses/core/suspicion.h"
#include "corpses/core/throw_flight.h"
#include "corpses/core/trunk_table.h"
#include "module_work.h"

namespace frame_bench {

namespace {

using namespace mod_rored::core;

constexpr int kPedsUpdated = 140;

int g_peds[kBurnSlotCount];
int g_others[kPedsUpdated];
int g_vehicle;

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

void Fill(int quarters) {
    g_trunks->Clear();
    for (int id = 1; id < Filled(kTrunkCount - 1, quarters) + 1; ++id) {
        for (int a = 0; a < kMaxTrunkRecords; ++a)
            g_trunks->Add(id, &g_vehicle, id * 100 + a, &g_peds[a % kBurnSlotCount], 7, nullptr, {12, 8});
    }
    g_burns->InitAtLoad();
    for (int i = 0; i < Filled(kBurnSlotCount, quarters); ++i) {
        g_burns->progress[i + 1] = 0.4f;
        g_burns->EnsureManualSlot(&g_peds[i], i + 1, g_host);
    }
    g_editor.Clear();
}

float Frame(std::uint32_t nowMs) {
    static const Bounds box{-1.3f, -4.0f, -1.0f, 1.3f, 4.0f, 2.0f};
    static const BodyFrame carrier{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float sink = 0;
    for (int a = 0; a < g_trunks->activeCount; ++a) {
        const Trunk& t = g_trunks->trunks[g_trunks->activeIds[a]];
        for (int i = 0; i < t.count; ++i) {
            LoadSpaceInput in{};
            in.bounds = box;
            in.cargoClass = ClassifyModel(403, &box);
            in.slot = t.records[i].slot < 0 ? 0 : t.records[i].slot;
            sink += ComputeLoadSpot(in).local.z;
        }
    }
    char text[256];
    const KeyReader keys{&NoKey, nullptr};
    const int f = static_cast<int>(nowMs / 33);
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
        const void* ped = p % 2 ? static_cast<const void*>(&g_peds[p % kBurnSlotCount]) : &g_others[p];
        sink += g_trunks->HoldsCorpse(ped) ? 1.0f : 0.0f;
    }
    return sink;
}

}  // namespace

const ModuleWork kCorpsesWork{"corpses", "200 trunks of 12 bodies, 32 burn slots, 140 peds asked", &Fill, &Frame};

}  // namespace frame_bench
