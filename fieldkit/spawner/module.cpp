// Start and stop of the spawner: its record is reset at start and at every stop (process exit
// included); its redirections come off only when the DLL is unloaded.
#include "frame/module.h"
#include "spawner/core/setup.h"
#include "spawner/hooks.h"
#include "spawner/state.h"

namespace mod_spawner {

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
