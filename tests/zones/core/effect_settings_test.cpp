/*
 * Checks how the effect settings are read from an INI section: the values used for absent keys,
 * the ranges given values are moved into, the report made when a value is moved, and the index by
 * which EffectParam picks a setting. The reading tests fill a fresh in-memory section, call
 * ReadEffectSettings once and compare either the returned fields or the section's list of replaced
 * values.
 */
#include "zones/core/effect_settings.h"

#include <gtest/gtest.h>

#include "memory_ini.h"

namespace {

using mod_zones::EffectSettings;
using mod_zones::ReadEffectSettings;

TEST(EffectSettings, DefaultsWhenNoKeys) {
    zones_test::MemoryIni ini;
    const EffectSettings s = ReadEffectSettings(ini);
    EXPECT_EQ(1, s.dangerFail);
    EXPECT_EQ(0, s.dangerDmg);
    EXPECT_EQ(0, s.dangerVehRate);
    EXPECT_EQ(25, s.safeHp);
    EXPECT_EQ(25, s.safeAmmo);
    EXPECT_EQ(0, s.safeExitFail);
    EXPECT_EQ(25, s.healHp);
    EXPECT_EQ(25, s.healAmmo);
    EXPECT_EQ(1, s.healRemStar);
    EXPECT_EQ(1, s.healVehRep);
    EXPECT_EQ(1, s.dangerFx);
    EXPECT_EQ(1, s.safeFx);
    EXPECT_EQ(1, s.healerFx);
}

TEST(EffectSettings, TellsTheSectionOfEveryValueMovedIntoRange) {
    struct Case { const char* key; const char* value; const char* told; };
    // DANGER_DMG has a gap between off and its smallest rate: 3 goes up to 5, while -7 goes to 0.
    // An accepted value such as SAFE_HP=50 must not be reported.
    const Case cases[] = {
        {"DANGER_FAIL", "9", "DANGER_FAIL: 9 -> 4"},
        {"DANGER_DMG", "3", "DANGER_DMG: 3 -> 5"},
        {"DANGER_VDMG", "-8", "DANGER_VDMG: -8 -> -1"},
        {"HEAL_RSTAR", "8", "HEAL_RSTAR: 8 -> 6"},
        {"SAFE_FX", "-1", "SAFE_FX: -1 -> 0"},
        {"SAFE_HP", "50", nullptr},
        {"DANGER_DMG", "-7", "DANGER_DMG: -7 -> 0"},
        {"SAFE_EXIT_FAIL", "7", nullptr},  // any non-zero switch is on
    };
    for (const Case& c : cases) {
        zones_test::MemoryIni ini;
        ini.keys[c.key] = c.value;
        ReadEffectSettings(ini);
        // The whole list is compared, so a null `told` demands silence, and a report about one of
        // the absent keys would fail the case as well.
        const std::vector<std::string> expected = c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{};
        EXPECT_EQ(expected, ini.replaced) << c.key << "=" << c.value;
    }
}

TEST(EffectSettings, ClampsEveryKey) {
    struct Case { const char* key; const char* value; int EffectSettings::*field; int stored; };
    // DANGER_VDMG keeps -1 and 0 as values of their own and lifts 2 to 5. Text that is no number
    // reads as 0 and not as the default: DANGER_FAIL=abc gives 0, although a missing key gives 1.
    const Case cases[] = {
        {"DANGER_FAIL", "9", &EffectSettings::dangerFail, 4},
        {"DANGER_FAIL", "-2", &EffectSettings::dangerFail, 0},
        {"DANGER_DMG", "3", &EffectSettings::dangerDmg, 5},
        {"DANGER_DMG", "-7", &EffectSettings::dangerDmg, 0},
        {"DANGER_DMG", "250", &EffectSettings::dangerDmg, 100},
        {"DANGER_VDMG", "-8", &EffectSettings::dangerVehRate, -1},
        {"DANGER_VDMG", "0", &EffectSettings::dangerVehRate, 0},
        {"DANGER_VDMG", "2", &EffectSettings::dangerVehRate, 5},
        {"DANGER_VDMG", "20", &EffectSettings::dangerVehRate, 20},
        {"SAFE_HP", "0", &EffectSettings::safeHp, 0},
        {"SAFE_HP", "101", &EffectSettings::safeHp, 100},
        {"SAFE_AMMO", "1", &EffectSettings::safeAmmo, 5},
        {"SAFE_EXIT_FAIL", "7", &EffectSettings::safeExitFail, 1},
        {"HEAL_HP", "-1", &EffectSettings::healHp, 0},
        {"HEAL_AMMO", "4", &EffectSettings::healAmmo, 5},
        {"HEAL_RSTAR", "8", &EffectSettings::healRemStar, 6},
        {"HEAL_VREP", "3", &EffectSettings::healVehRep, 1},
        {"HEAL_VREP", "0", &EffectSettings::healVehRep, 0},
        {"DANGER_FX", "14", &EffectSettings::dangerFx, 13},
        {"SAFE_FX", "-1", &EffectSettings::safeFx, 0},
        {"HEALER_FX", "12", &EffectSettings::healerFx, 12},
        {"DANGER_FAIL", "abc", &EffectSettings::dangerFail, 0},
    };
    for (const Case& c : cases) {
        zones_test::MemoryIni ini;
        ini.keys[c.key] = c.value;
        EXPECT_EQ(c.stored, ReadEffectSettings(ini).*c.field) << c.key << "=" << c.value;
    }
}

TEST(EffectSettings, ParamIndexTable) {
    EffectSettings s;
    // The seven values differ from each other, so two swapped indices cannot pass unnoticed.
    s.safeHp = 11; s.safeAmmo = 12; s.healHp = 13; s.healAmmo = 14; s.healRemStar = 5; s.dangerDmg = 16;
    s.dangerVehRate = -1;
    const int expected[] = {11, 12, 13, 14, 5, 16, -1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], mod_zones::EffectParam(s, i)) << i;
    // An index just past either end gives 0 and must not reach a neighbouring field.
    EXPECT_EQ(0, mod_zones::EffectParam(s, 7));
    EXPECT_EQ(0, mod_zones::EffectParam(s, -1));
}

}  // namespace
