/*
 * Turns the integers of an INI section into effect settings whose values lie in fixed ranges, so
 * the zone steps can use them without checking again. Ranged keys are read, clamped and, when
 * changed, reported to the section in one go. Finished settings can then be looked up by index.
 */
#include "effect_settings.h"

namespace mod_zones {

int ClampRange(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }

// Small positive amounts are raised rather than switched off: 3 becomes 5, 250 becomes 100 and -4
// becomes 0.
int ClampAmount(int value) { return value <= 0 ? 0 : ClampRange(value, 5, 100); }

// Negative and zero stay distinct because ApplyVehicleDamage takes them as built-in rate and off:
// -7 gives -1, 0 stays 0, 2 gives 5.
int ClampVehicleRate(int value) { return value < 0 ? -1 : (value == 0 ? 0 : ClampRange(value, 5, 100)); }

int ClampSwitch(int value) { return value != 0 ? 1 : 0; }

namespace {

// The key's value through `clamp`; a value moved into range is told to the section.
int ReadClamped(IniSection& s, const char* key, int fallback, int (*clamp)(int)) {
    // The fallback passes through the clamp too; the defaults all lie in range, so an absent key
    // reports nothing.
    const int given = s.ReadInt(key, fallback);
    return NoteIfReplaced(s, key, given, clamp(given));
}

int ClampFail(int value) { return ClampRange(value, 0, 4); }
int ClampStars(int value) { return ClampRange(value, 0, 6); }
int ClampFx(int value) { return ClampRange(value, 0, 13); }

}  // namespace

EffectSettings ReadEffectSettings(IniSection& s) {
    // Default-constructed to supply the fallbacks, which keeps the defaults in the struct alone.
    const EffectSettings d;
    EffectSettings out;
    out.dangerFail = ReadClamped(s, "DANGER_FAIL", d.dangerFail, &ClampFail);
    out.dangerDmg = ReadClamped(s, "DANGER_DMG", d.dangerDmg, &ClampAmount);
    out.dangerVehRate = ReadClamped(s, "DANGER_VDMG", d.dangerVehRate, &ClampVehicleRate);
    out.safeHp = ReadClamped(s, "SAFE_HP", d.safeHp, &ClampAmount);
    out.safeAmmo = ReadClamped(s, "SAFE_AMMO", d.safeAmmo, &ClampAmount);
    // Switches bypass the report: a 2 counts as on without a note.
    out.safeExitFail = ClampSwitch(s.ReadInt("SAFE_EXIT_FAIL", d.safeExitFail));
    out.healHp = ReadClamped(s, "HEAL_HP", d.healHp, &ClampAmount);
    out.healAmmo = ReadClamped(s, "HEAL_AMMO", d.healAmmo, &ClampAmount);
    out.healRemStar = ReadClamped(s, "HEAL_RSTAR", d.healRemStar, &ClampStars);
    out.healVehRep = ClampSwitch(s.ReadInt("HEAL_VREP", d.healVehRep));
    out.dangerFx = ReadClamped(s, "DANGER_FX", d.dangerFx, &ClampFx);
    out.safeFx = ReadClamped(s, "SAFE_FX", d.safeFx, &ClampFx);
    out.healerFx = ReadClamped(s, "HEALER_FX", d.healerFx, &ClampFx);
    return out;
}

int EffectParam(const EffectSettings& s, int which) {
    switch (which) {
        case 0: return s.safeHp;
        case 1: return s.safeAmmo;
        case 2: return s.healHp;
        case 3: return s.healAmmo;
        case 4: return s.healRemStar;
        case 5: return s.dangerDmg;
        case 6: return s.dangerVehRate;
        default: return 0;
    }
}

}  // namespace mod_zones
