// Loading and saving the zone HUD configuration through the "ZONES" section of a mission INI.
#pragma once
#include "hud_config_model.h"
#include "zones/core/ini_section.h"

namespace mod_zones {

// Resets all three types to their defaults, then reads every HUD key of the three prefixes.
// Returns the editor's mouse-invert option "INVY" (0 or 1).
int LoadHudCfg(IniSection& store, ZoneHudCfg (&hud)[kZoneTypeCount], ZoneHudCfg (&ammo)[kZoneTypeCount]);

// Writes "MODE", every key in table order and the ammunition keys per prefix, then "INVY".
void SaveHudCfg(IniSection& store, const ZoneHudCfg (&hud)[kZoneTypeCount],
                const ZoneHudCfg (&ammo)[kZoneTypeCount], bool mouseInvY);

// Float field value as read from text: parsed as "%f" in the "C" locale, whatever the process's
// locale; false for no number or a non-finite one.
bool ParseHudFloat(const char* text, float& out);

}  // namespace mod_zones
