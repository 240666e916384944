// Start and stop of the spawner: its record is reset at attach and at every detach (process
// termination included); its redirections come off only when the DLL is unloaded.
#include <windows.h>

#include "common/host/clock.h"
#include "frame/module_registry.h"
#include "spawner/core/setup.h"
#include "spawner_globals.h"

namespace mod_spawner {

core::SpawnerRecord g_spw;
core::ActorList g_actors;
core::TurretPreview g_turPrev;

std::int32_t Now() { return static_cast<std::int32_t>(host::clock::GameTimeMs()); }

BOOL PluginDllMain(HINSTANCE, DWORD reason, void*) {
    core::SpawnerState state = State();
    if (reason == DLL_PROCESS_ATTACH) {
        core::ResetSpawner(state);
        InstallRedirections();
    } else if (reason == DLL_PROCESS_DETACH) {
        core::ResetSpawner(state);
    }
    return TRUE;
}

namespace {

BOOL RemoveOnUnload(HINSTANCE, DWORD, void*) {
    RemoveRedirections();
    g_actors.Release();
    return TRUE;
}

const fk::frame::AttachRegistration g_start(fk::frame::AttachStep::kSpawner, &PluginDllMain);
const fk::frame::DetachRegistration g_reset(fk::frame::DetachStep::kSpawnerReset, &PluginDllMain);
const fk::frame::DetachRegistration g_remove(fk::frame::DetachStep::kSpawnerRemove, &RemoveOnUnload);

}  // namespace

}  // namespace mod_spawner
