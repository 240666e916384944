// The zone HUD configuration of the three zone types and the HUD's part of the zones module's
// start, load, reset and stop. The zones module calls:
//   start (attach):            InitZoneHudAtStart()
//   LoadZonesInternal:         g_mouseInvY = LoadHudCfgFromIni(resolvedPath) != 0   (under g_lock)
//   Zones_Reset:               ReleaseAllZoneTextures()                              (under g_lock)
//   stop (detach, any reason): StopZoneHud(reserved == nullptr)
// and, once per frame for the current panel, DrawZonePanel (panel_seam.h).
#pragma once
#include "core/hud_config_model.h"

namespace mod_zones {

extern ZoneHudCfg g_hudCfg[kZoneTypeCount];      // text, main bar, pictures
extern ZoneHudCfg g_ammoHudCfg[kZoneTypeCount];  // only the bar fields are used

// The zone type's panel and ammunition bar back to their built-in defaults.
void InitDefaultHudCfgForZone(int zoneType);

// Defaults of zone types 0, 1 and 2.
void InitZoneHudAtStart();

// Reads the HUD keys of section "ZONES" of an already resolved INI path (all types reset to their
// defaults first). Returns the editor's mouse-invert option "INVY" (0 or 1).
int LoadHudCfgFromIni(const char* iniPath);

// Writes the HUD keys to the INI the HUD editor was opened with (made absolute; nothing when
// empty), with the mouse-invert option.
void SaveHudCfgToIni(const char* editorIni, bool mouseInvY);

// Releases every zone texture; on an unload (not at process termination) also shuts GDI+ down.
void StopZoneHud(bool unloading);

// Destroys every zone texture cache entry so the next draw loads again (Zones_Reset, stop).
void ReleaseAllZoneTextures();

}  // namespace mod_zones
