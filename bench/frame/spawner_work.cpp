// Spawner: the game-process monitor over registered foot soldiers, vehicles with their crews and
// stored turrets, through a world that resolves handles by array as the host's lookup does.
#include <vector>

#include "module_work.h"
#include "spawner/core/monitor.h"
#include "spawner/core/setup.h"
#include "spawner/core/turret.h"

namespace frame_bench {

namespace {

using namespace mod_spawner::core;

constexpr int kFullActors = 200;

struct Object {
    float health;
    Vec3 pos;
};

class ArrayWorld final : public SpawnerWorld {
public:
    std::vector<Object> objects = std::vector<Object>(2048, Object{1000.0f, {0, 0, 0}});

    bool FindPed(std::int32_t handle, PedView& out) override {
        const Object* o = At(handle);
        if (!o) return false;
        out = {o, o->health, o->pos};
        return true;
    }
    bool FindVehicle(std::int32_t handle, VehicleView& out) override {
        const Object* o = At(handle);
        if (!o) return false;
        out = {o->health, o->pos};
        return true;
    }
    bool IsIdle(const void*) override { return true; }
    TurretCheck CheckTurret(const TurretSlot&) override { return TurretCheck::kApply; }
    void ApplyTurret(const TurretSlot&) override { ++turretsApplied; }
    PoolCounts CountPools() override { return {100, 140, 50, 110, 400, 500, 100, 200}; }

    long turretsApplied = 0;

private:
    const Object* At(std::int32_t handle) const {
        const std::int32_t i = handle >> 8;
        return i > 0 && i < static_cast<std::int32_t>(objects.size()) ? &objects[i] : nullptr;
    }
};

SpawnerRecord g_record;
ActorList g_actors;
TurretPreview g_preview;
SpawnerState g_state{g_record, g_actors, g_preview};
ArrayWorld* g_world = nullptr;

void Fill(int quarters) {
    static ArrayWorld world;
    g_world = &world;
    SpawnerState& s = g_state;
    Configure(s, 30);
    UpdatePlayer(s, 1, 5000, 5000, 0, 0);  // far away: no alert fires, every rule is evaluated
    for (int i = 0; i < Filled(kFullActors, quarters); ++i) {
        AddActorSlot(s, {static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f, 0, 0, 0, 0, 100, 0, 0,
                         i % 3 == 0 ? 1 : 0, 0, 0, 1});
        RegisterPed(s, 1, i, (i + 1) << 8, 0);
    }
    for (int v = 0; v < Filled(kMaxVehSlots, quarters); ++v) {
        const std::int32_t buf[7] = {0, 0, 0, 0, 470, 0, 28};
        AddVehSlot(s, buf);
        RegisterVeh(s, v, (300 + v) << 8, (400 + v) << 8, 1, 0, 0);
        for (int c = 0; c < 2; ++c) {
            const std::int32_t crew[10] = {v, c == 0 ? 0 : 4, 0, 0, 0, 1, 0, 0, 0, 28};
            AddCrewSlot(s, crew);
            RegisterCrew(s, v * 2 + c, (500 + v * 2 + c) << 8, 0);
            const float turret[6] = {0, 0, 1, 0, 0, 0};
            SetTurretTransform(s, world, 1, (500 + v * 2 + c) << 8, (300 + v) << 8, turret);
        }
    }
}

float Frame(std::uint32_t nowMs) {
    RunMonitor(g_state, *g_world, static_cast<std::int32_t>(nowMs));
    return static_cast<float>(g_record.actorsAlive + g_record.vehsAlive);
}

}  // namespace

const ModuleWork kSpawnerWork{"spawner", "200 actors alive, 70 vehicles, 140 crew, 140 turrets", &Fill, &Frame};

}  // namespace frame_bench
