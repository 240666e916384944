// Start and stop of the spawner: its record is reset at start and at every stop (process exit
// included); its redirections come off only when the DLL is unloaded.
#include "common/host/clock.h"
#include "frame/module.h"
#include "spawner/core/setup.h"
#include "spawner_globals.h"

namespace mod_spawner {

core::SpawnerRecord g_spw;
core::ActorList g_actors;
core::TurretPreview g_turPrev;

std::int32_t Now() { return static_cast<std::int32_t>(host::clock::GameTimeMs()); }

namespace {

bool Start() {
    core::SpawnerState state = State();
    core::ResetSpawner(state);
    InstallRedirections();
    return true;
}

void Stop(fk::frame::StopCause cause) {
    core::SpawnerState state = State();
    core::ResetSpawner(state);
    if (cause == fk::frame::StopCause::kProcessExit) return;
    RemoveRedirections();
    g_actors.Release();
}

}  // namespace

fk::frame::Module g_module("spawner", fk::frame::AttachStep::kSpawner, fk::frame::DetachStep::kSpawner,
                           &Start, &Stop, fk::frame::AtProcessExit::kStop);

}  // namespace mod_spawner
