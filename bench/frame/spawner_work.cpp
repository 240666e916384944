// Spawner: the game-process monitor over registered foot soldiers, vehicles with their crews and
// stored turrets (the scene of the spawner's own benchmark, bench/spawner/monitor_scene.h).
#include "module_work.h"
#include "spawner/core/monitor_passes.h"
#include "spawner/core/spawner_state.h"
#include "bench/spawner/monitor_scene.h"

namespace frame_bench {

namespace {

constexpr int kFullActors = 200;

spawner_bench::MonitorScene g_scene;

void Fill(int quarters) {
    g_scene.Fill(Filled(kFullActors, quarters), Filled(mod_spawner::core::kMaxVehSlots, quarters), 2);
}

float Frame(std::uint32_t nowMs) {
    mod_spawner::core::RunMonitorWith(g_scene.state, g_scene.world, static_cast<std::int32_t>(nowMs));
    return static_cast<float>(g_scene.record.actorsAlive + g_scene.record.vehsAlive);
}

}  // namespace

const ModuleWork kSpawnerWork{"spawner", "200 actors alive, 70 vehicles, 140 crew, 140 turrets", &Fill, &Frame};

}  // namespace frame_bench
