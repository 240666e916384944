/*
 * Builds the benchmark's fight through the spawner's own setup calls. Each slot is added first and
 * then registered under its index with a made-up handle; crew slots refer to their vehicle by
 * index, so the vehicle goes in before them.
 */
#include "monitor_scene.h"

#include "spawner/core/setup.h"
#include "spawner/core/turret.h"

namespace spawner_bench {

namespace {

// Actors use indices from 1 up, so more than 299 of them would run into the vehicle handles.
constexpr std::int32_t kVehicleHandles = 300;
constexpr std::int32_t kDriverHandles = 400;
constexpr std::int32_t kCrewHandles = 500;

// ArrayWorld shifts right by 8 to get the index back.
std::int32_t Handle(std::int32_t index) { return index << 8; }

}  // namespace

void MonitorScene::Fill(int actorCount, int vehicles, int turretsPerVehicle) {
    SpawnerState& s = state;
    Configure(s, 30);
    UpdatePlayer(s, 1, 5000, 5000, 0, 0);
    for (int i = 0; i < actorCount; ++i) {
        AddActorSlot(s, {static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f, 0, 0, 0, 0, 100, 0, 0,
                         i % 3 == 0 ? 1 : 0, 0, 0, 1});
        RegisterPed(s, 1, i, Handle(i + 1), 0);
    }
    for (int v = 0; v < vehicles; ++v) {
        const std::int32_t buf[7] = {0, 0, 0, 0, 470, 0, 28};
        AddVehSlot(s, buf);
        RegisterVeh(s, v, Handle(kVehicleHandles + v), Handle(kDriverHandles + v), 1, 0, 0);
        for (int c = 0; c < 2; ++c) {
            const std::int32_t crew[10] = {v, c == 0 ? 0 : 4, 0, 0, 0, 1, 0, 0, 0, 28};
            AddCrewSlot(s, crew);
            RegisterCrew(s, v * 2 + c, Handle(kCrewHandles + v * 2 + c), 0);
            // With one turret per vehicle, c = 0 is skipped and c = 1 gets it.
            if (c < 2 - turretsPerVehicle) continue;
            const float turret[6] = {0, 0, 1, 0, 0, 0};
            SetTurretTransform(s, world, 1, Handle(kCrewHandles + v * 2 + c), Handle(kVehicleHandles + v), turret);
        }
    }
}

}  // namespace spawner_bench
