/*
 * Owns the live HUD settings of the zone types and connects them to an INI file on disk, leaving
 * the key handling to LoadHudCfg and SaveHudCfg.
 */
#include "hud_config.h"

#include <windows.h>

#include "common/startlog.h"
#include "core/hud_ini_io.h"
#include "zones/profile_section.h"

namespace mod_zones {

ZoneHudCfg g_hudCfg[kZoneTypeCount];
ZoneHudCfg g_ammoHudCfg[kZoneTypeCount];

void InitDefaultHudCfgForZone(int zoneType) {
    if (zoneType < 0 || zoneType >= kZoneTypeCount) return;
    g_hudCfg[zoneType] = MakeDefaultHudCfg(zoneType);
    // Derived from the panel defaults set on the line above, so the order matters.
    g_ammoHudCfg[zoneType] = MakeDefaultAmmoHudCfg(g_hudCfg[zoneType], zoneType);
}

int LoadHudCfgFromIni(const char* iniPath) {
    if (!iniPath || !iniPath[0]) return 0;
    fk::startlog::IniFile(iniPath);
    ProfileSection store(iniPath);
    return LoadHudCfg(store, g_hudCfg, g_ammoHudCfg);
}

void SaveHudCfgToIni(const char* editorIni, bool mouseInvY) {
    if (!editorIni || !editorIni[0]) return;
    char path[MAX_PATH];
    const DWORD length = GetFullPathNameA(editorIni, MAX_PATH, path, nullptr);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too short;
    // `path` is unusable in both cases, so the name is used as given.
    ProfileSection store(length == 0 || length >= MAX_PATH ? editorIni : path);
    SaveHudCfg(store, g_hudCfg, g_ammoHudCfg, mouseInvY);
}

}  // namespace mod_zones
