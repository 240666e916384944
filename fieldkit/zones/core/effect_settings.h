// The per-type effect settings of the "ZONES" section (authored by hand, read only).
#pragma once

#include "ini_section.h"

namespace mod_zones {

struct EffectSettings {
    int dangerFail = 1;     // DANGER_FAIL 0..4: none, damage, instant fail, fail bar, wanted star
    int dangerDmg = 0;      // DANGER_DMG health per second (0 = built-in rate)
    int dangerVehRate = 0;  // DANGER_VDMG (-1 = built-in rate, 0 = off)
    int safeHp = 25;        // SAFE_HP
    int safeAmmo = 25;      // SAFE_AMMO
    int safeExitFail = 0;   // SAFE_EXIT_FAIL
    int healHp = 25;        // HEAL_HP
    int healAmmo = 25;      // HEAL_AMMO
    int healRemStar = 1;    // HEAL_RSTAR
    int healVehRep = 1;     // HEAL_VREP
    int dangerFx = 1;       // DANGER_FX 0..13
    int safeFx = 1;         // SAFE_FX
    int healerFx = 1;       // HEALER_FX
};

// Stored values of the keys.
int ClampRange(int value, int lo, int hi);
int ClampAmount(int value);        // <= 0 -> 0, else 5..100
int ClampVehicleRate(int value);   // < 0 -> -1, 0 -> 0, else 5..100
int ClampSwitch(int value);        // non-zero -> 1

// Reads the thirteen keys with their defaults, clamped.
EffectSettings ReadEffectSettings(IniSection& section);

// `Zones_GetParam`: 0 SAFE_HP, 1 SAFE_AMMO, 2 HEAL_HP, 3 HEAL_AMMO, 4 HEAL_RSTAR, 5 DANGER_DMG,
// 6 DANGER_VDMG; anything else 0.
int EffectParam(const EffectSettings& settings, int which);

}  // namespace mod_zones
