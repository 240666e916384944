// Loading and saving the zone HUD configuration through a key/value store of the "ZONES"
// section (the private-profile functions in the plug-in, a map in tests).
#pragma once
#include "hud_config_model.h"

namespace mod_zones {

class HudIniStore {
public:
    // As the Win32 integer read: `fallback` when the key is missing.
    virtual int ReadInt(const char* key, int fallback) = 0;
    // Copies the value (cut to size - 1) and returns its length; 0 and "" when missing or empty.
    virtual int ReadText(const char* key, char* out, int size) = 0;
    // A null value deletes the key.
    virtual void Write(const char* key, const char* value) = 0;

protected:
    ~HudIniStore() = default;
};

// Resets all three types to their defaults, then reads every HUD key of the three prefixes.
// Returns the editor's mouse-invert option "INVY" (0 or 1).
int LoadHudCfg(HudIniStore& store, ZoneHudCfg (&hud)[kZoneTypeCount], ZoneHudCfg (&ammo)[kZoneTypeCount]);

// Writes "MODE", every key in table order and the ammunition keys per prefix, then "INVY".
void SaveHudCfg(HudIniStore& store, const ZoneHudCfg (&hud)[kZoneTypeCount],
                const ZoneHudCfg (&ammo)[kZoneTypeCount], bool mouseInvY);

// Float field value as read from text: parsed with %f; false for no number or a non-finite one.
bool ParseHudFloat(const char* text, float& out);

}  // namespace mod_zones
