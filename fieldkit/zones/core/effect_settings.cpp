#include "effect_settings.h"

namespace mod_zones {

int ClampRange(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }

int ClampAmount(int value) { return value <= 0 ? 0 : ClampRange(value, 5, 100); }

int ClampVehicleRate(int value) { return value < 0 ? -1 : (value == 0 ? 0 : ClampRange(value, 5, 100)); }

int ClampSwitch(int value) { return value != 0 ? 1 : 0; }

EffectSettings ReadEffectSettings(IniSection& s) {
    const EffectSettings d;
    EffectSettings out;
    out.dangerFail = ClampRange(s.ReadInt("DANGER_FAIL", d.dangerFail), 0, 4);
    out.dangerDmg = ClampAmount(s.ReadInt("DANGER_DMG", d.dangerDmg));
    out.dangerVehRate = ClampVehicleRate(s.ReadInt("DANGER_VDMG", d.dangerVehRate));
    out.safeHp = ClampAmount(s.ReadInt("SAFE_HP", d.safeHp));
    out.safeAmmo = ClampAmount(s.ReadInt("SAFE_AMMO", d.safeAmmo));
    out.safeExitFail = ClampSwitch(s.ReadInt("SAFE_EXIT_FAIL", d.safeExitFail));
    out.healHp = ClampAmount(s.ReadInt("HEAL_HP", d.healHp));
    out.healAmmo = ClampAmount(s.ReadInt("HEAL_AMMO", d.healAmmo));
    out.healRemStar = ClampRange(s.ReadInt("HEAL_RSTAR", d.healRemStar), 0, 6);
    out.healVehRep = ClampSwitch(s.ReadInt("HEAL_VREP", d.healVehRep));
    out.dangerFx = ClampRange(s.ReadInt("DANGER_FX", d.dangerFx), 0, 13);
    out.safeFx = ClampRange(s.ReadInt("SAFE_FX", d.safeFx), 0, 13);
    out.healerFx = ClampRange(s.ReadInt("HEALER_FX", d.healerFx), 0, 13);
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
