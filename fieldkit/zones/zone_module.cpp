// Start and stop of mod_zones.
#include <windows.h>

#include "editors/editor_state.h"
#include "frame/module_registry.h"
#include "panel_seam.h"
#include "radar/radar_hooks.h"
#include "zone_install.h"
#include "zone_state.h"

namespace mod_zones {

namespace {

// Each parent is listed before its children, because one call creates one level.
constexpr const char* kFolders[] = {
    "modloader",
    "modloader\\KIRO(Stable)",
    "modloader\\KIRO(Stable)\\Main",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars",
};

void Start(HINSTANCE instance) {
    DisableThreadLibraryCalls(instance);
    if (!g_lockInit) {
        InitializeCriticalSection(&g_lock);
        g_lockInit = true;
    }
    for (const char* folder : kFolders) CreateDirectoryA(folder, nullptr);
    ZoneHudStart();
    // Comes last, so the lock and the default HUD configuration exist before a redirected call can
    // arrive.
    InstallHooks();
}

// At process termination the engine has already shut down: host resources are left alone.
void Stop(bool unloading) {
    if (unloading && g_lockInit) {
        // The inner scope gives the lock back before the critical section is deleted below.
        ZoneLock lock;
        ReleaseHudMenuPanelBg();
        ZoneHudRelease();
        ReleaseAllRadarMapTiles();
    }
    // The redirections come off before the lock goes, so host calls no longer lead here once it is
    // deleted.
    RemoveHooks();
    if (g_lockInit) {
        g_lockInit = false;
        DeleteCriticalSection(&g_lock);
    }
}

}  // namespace

BOOL PluginDllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) Start(instance);
    // On detach, Windows passes a null reserved for an unload and a non-null one at process
    // termination.
    if (reason == DLL_PROCESS_DETACH) Stop(reserved == nullptr);
    return TRUE;
}

namespace {
// Both registrations name the same function; the reason it is given selects start or stop.
const fk::frame::AttachRegistration g_attach(fk::frame::AttachStep::kZones, &PluginDllMain);
const fk::frame::DetachRegistration g_detach(fk::frame::DetachStep::kZones, &PluginDllMain);
}  // namespace

}  // namespace mod_zones
