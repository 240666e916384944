#include "zone_ini_file.h"

#include <windows.h>

#include "common/inipath.h"
#include "panel_seam.h"
#include "zone_state.h"
#include "zones/core/zone_merge.h"
#include "zones/core/zone_table_ini.h"

namespace mod_zones {

namespace {

constexpr const char* kSection = "ZONES";

// The "ZONES" section of one INI file through the Win32 private-profile functions.
class ProfileSection final : public IniSection {
public:
    explicit ProfileSection(const char* path) : path_(path) {}

    int ReadInt(const char* key, int fallback) override {
        return static_cast<int>(GetPrivateProfileIntA(kSection, key, fallback, path_));
    }
    int ReadString(const char* key, char* out, int size) override {
        return static_cast<int>(GetPrivateProfileStringA(kSection, key, "", out, static_cast<DWORD>(size), path_));
    }
    void WriteString(const char* key, const char* value) override {
        WritePrivateProfileStringA(kSection, key, value, path_);
    }

private:
    const char* path_;
};

}  // namespace

void LoadZonesInternal(const char* iniPath) {
    char path[fk::kIniPathSize];
    fk::ResolveIniPath(iniPath, path);
    if (path[0] == '\0') return;
    ProfileSection section(path);
    g_effects = ReadEffectSettings(section);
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
