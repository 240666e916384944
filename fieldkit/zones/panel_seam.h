// Where the zone runtime meets the zone HUD (configuration, pictures, panel drawing). The runtime
// calls these; the HUD provides them. Every call except ZoneHudStart is made with g_lock held.
#pragma once

#include "zones/core/zone_panel.h"

namespace mod_zones {

// At attach, after the lock exists: the default HUD configuration of zone types 0, 1 and 2.
void ZoneHudStart();

// From LoadZonesInternal with the already resolved mission INI path (never empty). The zone
// loader itself reads "INVY" into g_mouseInvY.
void ZoneHudLoad(const char* resolvedIniPath);

// The fail banner of the danger (0) or safe (1) panel: its text when the panel's banner switch is
// on, else null. Asked every running frame.
const char* ZoneHudBannerText(int zoneType);

// Draws the panel of the current zone. Called once per frame, after the screen tint and before
// the fail banner, only while a panel is chosen (frame.zoneType 0..2). No allocation, no file
// access.
void DrawZonePanel(const ZonePanelFrame& frame);

// Releases the HUD's host textures. Called by Zones_Reset and by the stop on an unload; never at
// process termination, when the engine is already gone. The stop runs inside the DLL entry:
// nothing here may shut GDI+ down or free a library.
void ZoneHudRelease();

}  // namespace mod_zones
