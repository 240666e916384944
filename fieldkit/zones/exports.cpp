// Script exports of the zone runtime. Exports that take the lock return at once (0 where they
// return a value) while the module has none.
#include <windows.h>

#include "common/export.h"
#include "common/inipath.h"
#include "common/startlog.h"
#include "editors/editor_state.h"
#include "frame/goal_state.h"
#include "panel_seam.h"
#include "zone_ini_file.h"
#include "zones/state.h"

namespace mod_zones {
namespace {

constexpr const char* kGoalKey = "ZONES_ON";

// The "ENABLED" key of the "ZONES" section decides when no objective section names the goal key.
int FallbackGoalState(const char* resolvedPath) {
    return static_cast<int>(GetPrivateProfileIntA("ZONES", "ENABLED", 0, resolvedPath)) > 0 ? 1 : 0;
}

}  // namespace
}  // namespace mod_zones

using namespace mod_zones;

FK_EXPORT void FK_CDECL Zones_LoadFromIni(const char* ini) {
    if (!IsReadablePath(ini)) return;
    fk::frame::ModuleLock lock(g_module);
    if (lock) LoadZonesInternal(ini);
}

FK_EXPORT void FK_CDECL Zones_SaveToIni(const char* ini) {
    if (!IsReadablePath(ini)) return;
    fk::frame::ModuleLock lock(g_module);
    if (lock) SaveZonesInternal(ini);
}

FK_EXPORT void FK_CDECL Zones_SetRuntimeActive(int on) {
    fk::frame::ModuleLock lock(g_module);
    if (lock) SetRuntimeActive(g_runtime, on != 0, GetTickCount());
}

FK_EXPORT int FK_CDECL Zones_SyncGoalState(const char* ini, int goal) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    char path[fk::kIniPathSize];
    fk::ResolveIniPath(ini, path);  // probes the path itself
    if (path[0] == '\0') {
        ApplyGoalState(g_runtime, false);
        return 0;
    }
    fk::startlog::IniFile(path);
    const int state = fk::frame::LookupGoalState(path, goal, kGoalKey, FallbackGoalState(path));
    ApplyGoalState(g_runtime, state != 0);
    return state != 0 ? 1 : 0;
}

FK_EXPORT void FK_CDECL Zones_Reset() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    ClearRuntime(g_runtime);
    CloseEditorsForReset();
    ZoneHudRelease();
}

FK_EXPORT int FK_CDECL Zones_PollAction() {
    g_runtime.lastPollTickMs = GetTickCount();
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return TakePendingAction(g_runtime);
}

FK_EXPORT int FK_CDECL Zones_GetParam(int which) { return EffectParam(g_effects, which); }

FK_EXPORT int FK_CDECL Zones_GetCount() { return g_zoneCount; }
