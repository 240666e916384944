/*
 * Moves the zone table and settings between the shared state and a mission INI, and applies
 * merging and undo to that same table.
 */
#include "zone_ini_file.h"

#include "common/inipath.h"
#include "common/startlog.h"
#include "panel_seam.h"
#include "profile_section.h"
#include "zones/state.h"
#include "zones/core/zone_merge.h"
#include "zones/core/zone_table_ini.h"

namespace mod_zones {

void LoadZonesInternal(const char* iniPath) {
    char path[fk::kIniPathSize];
    fk::ResolveIniPath(iniPath, path);
    if (path[0] == '\0') return;
    fk::startlog::IniFile(path);
    // The section keeps only a pointer to this buffer, so path has to outlive it.
    ProfileSection section(path);
    g_effects = ReadEffectSettings(section);
    // Gets the resolved path, so the HUD settings come from the same file as the zones.
    ZoneHudLoad(path);
    LoadZoneTable(section, g_zones, g_zoneCount);
    g_mouseInvY = ReadMouseInvY(section);
}

void SaveZonesInternal(const char* iniPath) {
    char path[fk::kIniPathSize];
    fk::ResolveIniPath(iniPath, path);
    if (path[0] == '\0') return;
    ProfileSection section(path);
    SaveZoneTable(section, g_zones, g_zoneCount, g_mouseInvY);
}

bool CoalesceSameTypeZones() { return CoalesceZones(g_zones, g_zoneCount); }

void PushUndoSnapshot() { PushSnapshot(g_undo, g_zones, g_zoneCount); }

void PopUndoSnapshot() { PopSnapshot(g_undo, g_zones, g_zoneCount); }

}  // namespace mod_zones
