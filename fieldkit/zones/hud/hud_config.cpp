#include "hud_config.h"

#include <windows.h>

#include "core/hud_ini_io.h"

namespace mod_zones {

ZoneHudCfg g_hudCfg[kZoneTypeCount];
ZoneHudCfg g_ammoHudCfg[kZoneTypeCount];

namespace {

constexpr const char* kSection = "ZONES";

// Section "ZONES" of one INI file through the private-profile functions.
class ProfileStore final : public IniSection {
public:
    explicit ProfileStore(const char* path) : path_(path) {}
    int ReadInt(const char* key, int fallback) override {
        return static_cast<int>(GetPrivateProfileIntA(kSection, key, fallback, path_));
    }
    int ReadString(const char* key, char* out, int size) override {
        if (size <= 0) return 0;
        return static_cast<int>(GetPrivateProfileStringA(kSection, key, "", out, DWORD(size), path_));
    }
    void WriteString(const char* key, const char* value) override {
        WritePrivateProfileStringA(kSection, key, value, path_);
    }

private:
    const char* path_;
};

}  // namespace

void InitDefaultHudCfgForZone(int zoneType) {
    if (zoneType < 0 || zoneType >= kZoneTypeCount) return;
    g_hudCfg[zoneType] = MakeDefaultHudCfg(zoneType);
    g_ammoHudCfg[zoneType] = MakeDefaultAmmoHudCfg(g_hudCfg[zoneType], zoneType);
}

int LoadHudCfgFromIni(const char* iniPath) {
    if (!iniPath || !iniPath[0]) return 0;
    ProfileStore store(iniPath);
    return LoadHudCfg(store, g_hudCfg, g_ammoHudCfg);
}

void SaveHudCfgToIni(const char* editorIni, bool mouseInvY) {
    if (!editorIni || !editorIni[0]) return;
    char path[MAX_PATH];
    const DWORD length = GetFullPathNameA(editorIni, MAX_PATH, path, nullptr);
    ProfileStore store(length == 0 || length >= MAX_PATH ? editorIni : path);
    SaveHudCfg(store, g_hudCfg, g_ammoHudCfg, mouseInvY);
}

}  // namespace mod_zones
