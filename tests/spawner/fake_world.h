// A scripted world for the spawner's core: peds and vehicles behind handles, pool counts, and a
// record of the turret transforms applied.
#pragma once
#include <map>
#include <vector>

#include "spawner/core/world.h"

namespace spawner_test {

using namespace mod_spawner::core;

// Answers the spawner core's lookups from maps and counts that tests edit directly between calls.
// Handles are the map keys, so erasing an entry makes that ped or vehicle unresolvable from the
// next lookup on. Turret calls move nothing and only append to a log that tests count.
struct FakePed {
    float health = 100.0f;
    Vec3 pos{0, 0, 0};
    bool idle = false;
    TurretCheck turret = TurretCheck::kApply;
};

class FakeWorld : public SpawnerWorld {
public:
    std::map<int, FakePed> peds;
    std::map<int, VehicleView> vehicles;
    // These counts give the long cleanup delays, 8000 ms for peds and 12000 ms for vehicles.
    PoolCounts pools{100, 140, 50, 110, 400, 500, 100, 200};
    std::vector<TurretSlot> applied;

    bool FindPed(std::int32_t handle, PedView& out) override {
        auto it = peds.find(handle);
        if (handle == 0 || it == peds.end()) return false;
        // The view carries the FakePed's own address, which IsIdle casts back. Map nodes do not
        // move on insertion, so it stays valid until that ped is erased.
        out = {&it->second, it->second.health, it->second.pos};
        return true;
    }
    bool FindVehicle(std::int32_t handle, VehicleView& out) override {
        auto it = vehicles.find(handle);
        if (handle == 0 || it == vehicles.end()) return false;
        out = it->second;
        return true;
    }
    bool IsIdle(const void* ped) override { return static_cast<const FakePed*>(ped)->idle; }
    TurretCheck ServeTurret(const TurretSlot& t) override {
        auto it = peds.find(t.pedHandle);
        if (it == peds.end() || !vehicles.count(t.vehHandle)) return TurretCheck::kOff;
        // Hold and off are returned without a log entry.
        if (it->second.turret == TurretCheck::kApply) applied.push_back(t);
        return it->second.turret;
    }
    void ApplyTurret(const TurretSlot& t) override {
        if (peds.count(t.pedHandle) && vehicles.count(t.vehHandle)) applied.push_back(t);
    }
    PoolCounts CountPools() override { return pools; }
};

}  // namespace spawner_test
