// A spawner fight for the benchmarks: foot soldiers, vehicles with two crew each and stored
// turrets, all registered and alive, the player far away (no alert fires, every rule is
// evaluated), in a world that resolves handles through an array as the host's lookup does. The
// monitor runs over it as the module runs over the host world: with the final class, its lookups
// called directly (core::RunMonitorWith).
#pragma once
#include <vector>

#include "spawner/core/spawner_state.h"
#include "spawner/core/world.h"

namespace spawner_bench {

using namespace mod_spawner::core;

class ArrayWorld final : public SpawnerWorld {
public:
    struct Object {
        float health;
        Vec3 pos;
    };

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
    TurretCheck ServeTurret(const TurretSlot&) override {
        ++turretsApplied;
        return TurretCheck::kApply;
    }
    void ApplyTurret(const TurretSlot&) override { ++turretsApplied; }
    PoolCounts CountPools() override { return {100, 140, 50, 110, 400, 500, 100, 200}; }

    std::vector<Object> objects = std::vector<Object>(2048, Object{1000.0f, {0, 0, 0}});
    long turretsApplied = 0;

private:
    const Object* At(std::int32_t handle) const {
        const std::int32_t i = handle >> 8;
        return i > 0 && i < static_cast<std::int32_t>(objects.size()) ? &objects[i] : nullptr;
    }
};

struct MonitorScene {
    // Everything cleared, then `actors` soldiers and `vehicles` vehicles with two crew each, the
    // last `turretsPerVehicle` crew of each with a stored turret.
    void Fill(int actors, int vehicles, int turretsPerVehicle);

    SpawnerRecord record{};
    ActorList actors;
    TurretPreview preview{};
    SpawnerState state{record, actors, preview};
    ArrayWorld world;
};

}  // namespace spawner_bench
