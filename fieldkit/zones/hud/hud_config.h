// The zone HUD configuration of the three zone types. The zones module reaches the HUD through
// zones/panel_seam.h: ZoneHudStart fills these defaults at attach, ZoneHudLoad reads them from
// the mission INI, ZoneHudRelease releases the textures; the HUD editor uses the rest.
#pragma once
#include "core/hud_config_model.h"

namespace mod_zones {

extern ZoneHudCfg g_hudCfg[kZoneTypeCount];      // text, main bar, pictures
extern ZoneHudCfg g_ammoHudCfg[kZoneTypeCount];  // only the bar fields are used

// The zone type's panel and ammunition bar back to their built-in defaults.
void InitDefaultHudCfgForZone(int zoneType);

// Reads the HUD keys of section "ZONES" of an already resolved INI path (all types reset to their
// defaults first). Returns the editor's mouse-invert option "INVY" (0 or 1).
int LoadHudCfgFromIni(const char* iniPath);

// Writes the HUD keys to the INI the HUD editor was opened with (made absolute; nothing when
// empty), with the mouse-invert option.
void SaveHudCfgToIni(const char* editorIni, bool mouseInvY);

// Destroys every zone texture cache entry so the next draw loads again (Zones_Reset, stop).
void ReleaseAllZoneTextures();

}  // namespace mod_zones
