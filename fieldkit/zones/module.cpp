// Start and stop of mod_zones.
#include <windows.h>

#include "editors/editor_state.h"
#include "frame/module.h"
#include "panel_seam.h"
#include "pictures/gdiplus_loader.h"
#include "zones/hooks.h"
#include "zones/host_view/radar.h"
#include "zones/state.h"

namespace mod_zones {

namespace {

constexpr const char* kFolders[] = {
    "modloader",
    "modloader\\KIRO(Stable)",
    "modloader\\KIRO(Stable)\\Main",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars",
};

bool Start() {
    for (const char* folder : kFolders) CreateDirectoryA(folder, nullptr);
    ZoneHudStart();
    fk::pictures::HoldGdiplus();
    InstallHooks();
    return true;
}

// At process exit the engine has already shut down: host resources are left alone, only the
// redirections come off.
void Stop(fk::frame::StopCause cause) {
    if (cause == fk::frame::StopCause::kUnload) {
        fk::frame::ModuleLock lock(g_module);
        ReleaseHudMenuPanelBg();
        ZoneHudRelease();
        ReleaseAllRadarMapTiles();
    }
    RemoveHooks();
    fk::pictures::ReleaseGdiplus(cause == fk::frame::StopCause::kUnload);
}

}  // namespace

fk::frame::Module g_module("zones", fk::frame::AttachStep::kZones, fk::frame::DetachStep::kZones,
                           &Start, &Stop, fk::frame::AtProcessExit::kStop);

}  // namespace mod_zones
