// A spawner state with its own record, actor list and preview, and helpers to drive it as a
// mission script does.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "cells.h"
#include "fake_world.h"
#include "spawner/core/monitor.h"
#include "spawner/core/queues.h"
#include "spawner/core/setup.h"
#include "spawner/core/spawn_plan.h"
#include "spawner/core/turret.h"

namespace spawner_test {

using spawner_cells::AsFloat;
using spawner_cells::Cell;

class SpawnerTest : public ::testing::Test {
protected:
    // s is built from the three members declared before it. Members are initialised in declaration
    // order, so s must stay below record, or *record would dereference a pointer not yet set.
    SpawnerTest() : record(std::make_unique<SpawnerRecord>()), s{*record, actors, preview} { ResetSpawner(s); }

    std::int32_t AddActor(Vec3 p, std::int32_t group = 1, std::int32_t alertMode = 0, std::int32_t alertClass = 0,
                          std::int32_t health = 100) {
        // The alert class goes in before the alert mode, the reverse of this helper's own
        // parameter order.
        return AddActorSlot(s, {p.x, p.y, p.z, 90.0f, 0, 11, health, 600, alertClass, alertMode, 5, 6, group});
    }
    std::int32_t AddVehicle(Vec3 p, std::int32_t model = 470, std::int32_t group = 28) {
        const std::int32_t buf[7] = {Cell(p.x), Cell(p.y), Cell(p.z), Cell(180.0f), model, 2, group};
        return AddVehSlot(s, buf);
    }
    std::int32_t AddCrew(std::int32_t vehSlot, std::int32_t role, std::int32_t group = 28, std::int32_t alertClass = 0) {
        const std::int32_t buf[10] = {vehSlot, role, Cell(0.5f), Cell(-1.0f), Cell(1.2f), 2, 0, -4, alertClass, group};
        return AddCrewSlot(s, buf);
    }
    // Advances the clock and runs one monitored frame.
    void Frame(std::int32_t ms = 33) {
        // The clock moves first, so the monitor already sees the new time.
        now += ms;
        RunMonitor(s, world, now);
    }
    int Spawn(std::int32_t* out) { return PollSpawn(s, world, now, out); }

    std::unique_ptr<SpawnerRecord> record;
    ActorList actors;
    TurretPreview preview{};
    SpawnerState s;
    FakeWorld world;
    // Starts far above the reset spawn time of 0, so the first spawn poll of a test is not held
    // back by the 150 ms wait.
    std::int32_t now = 10000;
};

}  // namespace spawner_test
