// HUD configuration: defaults, every key's load range, legacy MODE, save/load round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "map_ini_store.h"
#include "zones/hud/core/hud_config_model.h"
#include "zones/hud/core/hud_ini_io.h"
#include "zones/hud/core/hud_ini_keys.h"

namespace {

using namespace mod_zones;
using zonehud_test::MapIniStore;

// Feeds ini keys held in memory to LoadHudCfg and checks the records that come out, then sends
// records through SaveHudCfg and back. Most tests fill a MapIniStore, call Load and read the zone
// or ammunition record by zone type. The range tests also save what was loaded and compare the
// text, so one loop can cover many keys without naming their fields. Scramble supplies values away
// from the defaults for the round trip.
struct Loaded {
    // Indexed by zone type: 0 is danger with prefix HD_, 1 is safe with HS_, 2 is healer with HH_.
    ZoneHudCfg hud[3];
    ZoneHudCfg ammo[3];
    int invY = 0;
};

Loaded Load(MapIniStore& store) {
    Loaded l;
    // The loader fills both arrays and returns the one setting that belongs to no zone type, INVY.
    l.invY = LoadHudCfg(store, l.hud, l.ammo);
    return l;
}

// A value that is clamped or unreadable is reported once through NoteReplaced, and a value used as
// written is not reported at all.
TEST(HudConfigLoad, TellsTheStoreOfEveryValueNotUsedAsWritten) {
    struct Case { const char* key; const char* value; const char* told; };  // told: null, or how it starts
    const Case cases[] = {
        {"HD_TA", "300", "HD_TA: 300 -> 255"},
        {"HS_TC", "-4", "HS_TC: -4 -> 0"},
        {"HD_TX", "1.5", "HD_TX: 1.5 -> 0.98"},
        {"HH_TS", "abc", "HH_TS: abc -> "},  // unreadable: the value kept follows
        {"HD_TA", "100", nullptr},
        {"HD_TX", "0.5", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh store for each case keeps earlier keys and reports out of the count.
        MapIniStore store;
        store.keys[c.key] = c.value;
        Load(store);
        ASSERT_EQ(c.told ? 1u : 0u, store.replaced.size()) << c.key << "=" << c.value;
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        // That leaves the value after the arrow open for the unreadable case.
        if (c.told) EXPECT_EQ(0u, store.replaced[0].rfind(c.told, 0)) << store.replaced[0];
    }
}

// The table holds what differs between zone types; the plain numbers below it are the same for all
// three.
TEST(HudConfigDefaults, PerZoneTypeColumns) {
    struct Row {
        int type;
        int boxColor, entryAnim, barColor, barStyle, barPercent, fillPattern, barAnim, barColor2;
        const char* title;
        const char* failText;
        int ammoOn;
    };
    const Row rows[] = {
        {0, 0, 5, 0, 0, 0, 2, 4, 2, "DANGER ZONE - TAKING DAMAGE!", "ZONE VIOLATION - MISSION FAILED!", 0},
        {1, 3, 1, 3, 2, 1, 1, 3, 4, "SAFE ZONE - PROTECTED", "LEFT SAFE ZONE - MISSION FAILED!", 1},
        {2, 4, 1, 4, 2, 1, 1, 2, 6, "HEALER ZONE - RESTORING", "ZONE VIOLATION!", 1},
    };
    for (const Row& r : rows) {
        const ZoneHudCfg c = MakeDefaultHudCfg(r.type);
        EXPECT_EQ(r.boxColor, c.boxColor) << r.type;
        EXPECT_EQ(r.entryAnim, c.entryAnim) << r.type;
        EXPECT_EQ(r.barColor, c.barColor) << r.type;
        EXPECT_EQ(r.barStyle, c.barStyle) << r.type;
        EXPECT_EQ(r.barPercent, c.barPercent) << r.type;
        EXPECT_EQ(r.fillPattern, c.fillPattern) << r.type;
        EXPECT_EQ(r.barAnim, c.barAnim) << r.type;
        EXPECT_EQ(r.barColor2, c.barColor2) << r.type;
        EXPECT_STREQ(r.title, c.title);
        EXPECT_STREQ(r.failText, c.failText);
        // Shared defaults.
        EXPECT_EQ(1, c.textOn);
        EXPECT_EQ(1, c.barOn);
        EXPECT_FLOAT_EQ(0.11f, c.textY);
        EXPECT_EQ(9, c.textColor);
        EXPECT_EQ(1, c.textFont);
        EXPECT_EQ(175, c.boxAlpha);
        EXPECT_EQ(18, c.boxPadX);
        EXPECT_EQ(8, c.boxPadY);
        EXPECT_FLOAT_EQ(0.175f, c.barY);
        EXPECT_FLOAT_EQ(0.26f, c.barW);
        EXPECT_FLOAT_EQ(0.022f, c.barH);
        EXPECT_EQ(0, c.img[0].on);
        EXPECT_FLOAT_EQ(0.5f, c.img[0].x);
        EXPECT_FLOAT_EQ(0.32f, c.img[1].x);
        EXPECT_FLOAT_EQ(0.3f, c.img[1].y);
        EXPECT_EQ(240, c.img[1].alpha);
        EXPECT_EQ(1, c.img[1].keepAspect);

        // The ammunition record starts as a copy of the zone's record and gets its own bar
        // settings, so the zone record has to be built first.
        const ZoneHudCfg a = MakeDefaultAmmoHudCfg(c, r.type);
        // The danger zone is the only type whose ammunition bar is off by default.
        EXPECT_EQ(r.ammoOn, a.barOn) << r.type;
        EXPECT_FLOAT_EQ(0.218f, a.barY);
        EXPECT_EQ(1, a.barColor);
        EXPECT_EQ(2, a.barStyle);
        EXPECT_EQ(1, a.barPercent);
        EXPECT_EQ(1, a.fillPattern);
        EXPECT_EQ(2, a.barAnim);
        EXPECT_EQ(2, a.barColor2);
        EXPECT_EQ(1, a.barMetal);
        EXPECT_STREQ(c.title, a.title);  // unused fields are copies of the zone's
    }
}

TEST(HudConfigLoad, NoKeysGivesDefaults) {
    MapIniStore store;
    const Loaded l = Load(store);
    for (int t = 0; t < 3; ++t) {
        const ZoneHudCfg d = MakeDefaultHudCfg(t);
        const ZoneHudCfg a = MakeDefaultAmmoHudCfg(d, t);
        // This compares every byte, including padding and what lies behind the string terminators,
        // so the loader must start from the same default record as the test.
        EXPECT_EQ(0, std::memcmp(&d, &l.hud[t], sizeof d)) << t;
        EXPECT_EQ(0, std::memcmp(&a, &l.ammo[t], sizeof a)) << t;
    }
    EXPECT_EQ(0, l.invY);
}

// MODE only supplies defaults for the two switches. For 0 to 3 the text switch follows the low
// bit, so 0 and 2 turn it off, while the bar stays on throughout. 7 and -4 are outside that range
// and change nothing; -4 is not clamped to 0, which would turn the text off.
TEST(HudConfigLoad, LegacyModeSetsDefaultsOfTheTwoSwitches) {
    struct Case { const char* mode; const char* extra; int textOn, barOn; };
    const Case cases[] = {
        {"2", nullptr, 0, 1},
        {"3", nullptr, 1, 1},
        {"0", nullptr, 0, 1},
        {"1", nullptr, 1, 1},
        {"7", nullptr, 1, 1},
        {"-4", nullptr, 1, 1},
        {"2", "1", 1, 1},  // an explicit TXTON wins over MODE
    };
    for (const Case& c : cases) {
        MapIniStore store;
        store.keys["HS_MODE"] = c.mode;
        // The null entries leave TXTON out, so that MODE alone decides.
        if (c.extra) store.keys["HS_TXTON"] = c.extra;
        const Loaded l = Load(store);
        EXPECT_EQ(c.textOn, l.hud[1].textOn) << c.mode;
        EXPECT_EQ(c.barOn, l.hud[1].barOn) << c.mode;
        EXPECT_EQ(1, l.hud[0].textOn);  // other prefixes untouched
    }
    MapIniStore store;
    store.keys["HD_MODE"] = "0";
    // MODE 0 leaves the bar on, as the table shows, so the bar is off here only because of this
    // key.
    store.keys["HD_BARON"] = "0";
    EXPECT_EQ(0, Load(store).hud[0].barOn);
}

// Load ranges as documented for mission makers, checked independently of the key table.
TEST(HudConfigLoad, EveryIntegerKeyIsClampedToItsRange) {
    struct Range { const char* key; int lo, hi; };
    const Range ranges[] = {
        {"TC", 0, 11}, {"TA", 20, 255}, {"TFONT", 0, 3}, {"TALIGN", 0, 2}, {"TEDGE", 0, 2},
        {"TSHAD", 0, 2}, {"TBC", 0, 11}, {"TBA", 0, 255}, {"TBPX", 0, 120}, {"TBPY", 0, 80},
        {"HANIM", 0, 7}, {"BC", 0, 11}, {"BSTY", 0, 9}, {"BDIR", 0, 3}, {"BA", 20, 255},
        {"BBGA", 0, 255}, {"BBRD", 0, 4}, {"BCAVM", 0, 2}, {"BCAVS", 0, 5}, {"BANIM", 0, 9},
        {"BCAVSH", 0, 6}, {"BC2", 0, 11}, {"IA", 20, 255}, {"ITINT", 0, 11}, {"I2A", 20, 255},
        {"I2TINT", 0, 11}, {"ABC", 0, 11}, {"ABSTY", 0, 9}, {"ABDIR", 0, 3}, {"ABA", 20, 255},
        {"ABBGA", 0, 255}, {"ABBRD", 0, 4}, {"ABCAVM", 0, 2}, {"ABCAVS", 0, 5},
        {"ABANIM", 0, 9}, {"ABCAVSH", 0, 6}, {"ABC2", 0, 11},
    };
    for (const Range& r : ranges) {
        // The four probes are far below, both limits and far above. The limits themselves must
        // come through unchanged.
        for (int probe : {r.lo - 1000, r.lo, r.hi, r.hi + 1000}) {
            MapIniStore store;
            const std::string key = std::string("HH_") + r.key;
            store.keys[key] = std::to_string(probe);
            const Loaded l = Load(store);
            // Saving to a second, empty store turns the field back into text under the same key,
            // so the table needs no link from key to field.
            MapIniStore saved;
            SaveHudCfg(saved, l.hud, l.ammo, false);
            // For TA with range 20 to 255, the probe -980 must be saved as 20 and 1255 as 255.
            const int expected = probe < r.lo ? r.lo : (probe > r.hi ? r.hi : probe);
            // If the key had not been saved, the lookup would yield an empty string and the
            // comparison would fail.
            EXPECT_EQ(std::to_string(expected), saved.keys[key]) << key << " = " << probe;
        }
    }
}

TEST(HudConfigLoad, EveryFloatKeyIsClampedToItsRange) {
    struct Range { const char* key; float lo, hi; };
    const Range ranges[] = {
        {"TX", 0.02f, 0.98f}, {"TY", 0.02f, 0.98f}, {"TS", 0.35f, 3.0f}, {"BX", 0.02f, 0.98f},
        {"BY", 0.02f, 0.98f}, {"BW", 0.03f, 0.9f}, {"BH", 0.008f, 0.35f}, {"BCX1", 0.0f, 0.96f},
        {"BCY1", 0.0f, 0.96f}, {"IX", 0.02f, 0.98f}, {"IY", 0.02f, 0.98f}, {"IW", 0.02f, 0.95f},
        {"IH", 0.02f, 0.95f}, {"I2X", 0.02f, 0.98f}, {"I2H", 0.02f, 0.95f}, {"ABX", 0.02f, 0.98f},
        {"ABW", 0.03f, 0.9f}, {"ABH", 0.008f, 0.35f}, {"ABCY1", 0.0f, 0.96f},
    };
    for (const Range& r : ranges) {
        // Both probes lie outside every range in the table, whose extremes are 0 and 3, so each
        // one must end on a limit.
        for (float probe : {-5.0f, 7.5f}) {
            MapIniStore store;
            const std::string key = std::string("HD_") + r.key;
            store.keys[key] = std::to_string(probe);
            const Loaded l = Load(store);
            MapIniStore saved;
            SaveHudCfg(saved, l.hud, l.ammo, false);
            char expected[32];
            // Floats are saved with four decimals, so the lower limit of BH appears as 0.0080.
            std::snprintf(expected, sizeof expected, "%.4f", double(probe < 0 ? r.lo : r.hi));
            EXPECT_EQ(expected, saved.keys[key]) << key << " = " << probe;
        }
    }
}

// Each block has its own store, so keys set in one cannot affect the next.
TEST(HudConfigLoad, EdgeCases) {
    {
        MapIniStore s;
        s.keys["HD_TX"] = "abc";
        EXPECT_FLOAT_EQ(0.5f, Load(s).hud[0].textX);
        s.keys["HD_TX"] = "1.5";
        EXPECT_FLOAT_EQ(0.98f, Load(s).hud[0].textX);
        // Infinity is treated as unreadable, like abc and nan, and gives the default 0.5. It is
        // not clamped to 0.98 as 1.5 is.
        s.keys["HD_TX"] = "inf";
        EXPECT_FLOAT_EQ(0.5f, Load(s).hud[0].textX);
        s.keys["HD_TX"] = "nan";
        EXPECT_FLOAT_EQ(0.5f, Load(s).hud[0].textX);
    }
    {
        MapIniStore s;
        s.keys["HD_BCX1"] = "0.9";
        s.keys["HD_BCX2"] = "0.5";
        s.keys["HD_BCY1"] = "0.96";
        // The right edge must be at least 0.04 beyond the left: 0.9 + 0.04 = 0.94 replaces the
        // given 0.5. With BCY1 at its upper limit, 0.96 + 0.04 gives exactly 1.
        EXPECT_FLOAT_EQ(0.94f, Load(s).hud[0].fillX2);
        EXPECT_FLOAT_EQ(1.0f, Load(s).hud[0].fillY2);  // default 0.85 raised above BCY1
    }
    {
        struct Angle { const char* text; float degrees; };
        // Angles are wrapped into 0 up to but not including 360, not clamped: -90 + 360 = 270, and
        // 725 - 720 = 5.
        for (const Angle a : {Angle{"-90", 270}, Angle{"725", 5}, Angle{"360", 0}, Angle{"-720", 0}}) {
            MapIniStore s;
            s.keys["HD_IR"] = a.text;
            s.keys["HD_I2R"] = a.text;
            const Loaded l = Load(s);
            EXPECT_FLOAT_EQ(a.degrees, l.hud[0].img[0].rotation) << a.text;
            EXPECT_FLOAT_EQ(a.degrees, l.hud[0].img[1].rotation) << a.text;
        }
    }
    {
        MapIniStore s;
        s.keys["HH_TA"] = "5";
        s.keys["HH_TBA"] = "5";
        const Loaded l = Load(s);
        // The same input 5 gives two results, because text alpha has a floor of 20 and box alpha
        // may go down to 0.
        EXPECT_EQ(20, l.hud[2].textAlpha);
        EXPECT_EQ(5, l.hud[2].boxAlpha);
    }
    {
        MapIniStore s;
        // An empty text counts as a missing key, so the default title stays.
        s.keys["HD_ETXT"] = "";
        EXPECT_STREQ("DANGER ZONE - TAKING DAMAGE!", Load(s).hud[0].title);
        // Long text is cut, not refused: 95 characters remain of a title and 63 of a picture name.
        s.keys["HD_ETXT"] = std::string(200, 'x');
        EXPECT_EQ(95u, std::strlen(Load(s).hud[0].title));
        s.keys["HD_IMG"] = std::string(200, 'y');
        EXPECT_EQ(63u, std::strlen(Load(s).hud[0].img[0].name));
    }
    {
        MapIniStore s;
        // Switches are clamped to 0 and 1, not tested for non-zero, so -3 means off while 7 and 5
        // mean on.
        s.keys["HD_BMET"] = "-3";
        s.keys["HS_BMET"] = "7";
        s.keys["HH_TXTON"] = "5";
        const Loaded l = Load(s);
        EXPECT_EQ(0, l.hud[0].barMetal);
        EXPECT_EQ(1, l.hud[1].barMetal);
        EXPECT_EQ(1, l.hud[2].textOn);
    }
    {
        MapIniStore s;
        // INVY carries no zone prefix and is clamped like the other switches.
        s.keys["INVY"] = "4";
        EXPECT_EQ(1, Load(s).invY);
    }
}

// Naming a picture is enough to switch it on, but an explicit 0 in its switch key wins. A zone
// without a name keeps the picture off.
TEST(HudConfigLoad, PictureSwitchDefaultsToOnWhenNamed) {
    MapIniStore s;
    s.keys["HS_IMG"] = "logo.png";
    s.keys["HS_IMG2"] = "other.png";
    s.keys["HS_IMG2ON"] = "0";
    const Loaded l = Load(s);
    EXPECT_EQ(1, l.hud[1].img[0].on);
    EXPECT_STREQ("logo.png", l.hud[1].img[0].name);
    EXPECT_EQ(0, l.hud[1].img[1].on);
    EXPECT_EQ(0, l.hud[0].img[0].on);
}

// Values must lie inside the load ranges and survive being printed with four decimals, or the
// round trip would change them. The seed makes the three zone types differ, so records mixed up
// between prefixes are noticed.
void Scramble(ZoneHudCfg& c, int seed) {
    c.textOn = 0;
    c.failBannerOn = 0;
    c.textX = 0.25f + 0.01f * seed;
    c.textY = 0.75f;
    c.textSize = 2.5f;
    c.textColor = 7;
    c.textAlpha = 100 + seed;
    c.textFont = 3;
    c.textAlign = 2;
    c.textOutline = 2;
    c.textShadow = 1;
    c.boxOn = 0;
    c.boxColor = 11;
    c.boxAlpha = 3;
    c.boxBorder = 0;
    std::strcpy(c.boxImage, "box.png");
    c.boxPadX = 120;
    c.boxPadY = 0;
    c.entryAnim = 7;
    // The shorter text leaves the end of the default title behind its terminator, and the byte
    // comparison after loading covers those bytes too.
    std::strcpy(c.title, "A TITLE");
    std::strcpy(c.failText, "FAILED");
    c.barX = 0.125f;
    c.barY = 0.875f;
    c.barW = 0.5f;
    c.barH = 0.3125f;
    c.barColor = 10;
    c.barStyle = 9 - seed;
    c.barDir = 3;
    c.barAlpha = 21;
    c.barTrackAlpha = 0;
    c.barBorder = 4;
    // The default differs by zone type, so flipping it is what guarantees a changed value for
    // each.
    c.barPercent = 1 - c.barPercent;
    std::strcpy(c.barFillImage, "fill.png");
    std::strcpy(c.barImage, "frame.png");
    c.fillMode = 2;
    c.fillPattern = 5;
    c.barAnim = 9;
    c.fillShape = 6;
    c.barColor2 = 8;
    // The second edges must stay at least 0.04 beyond the first ones, otherwise loading would
    // raise them.
    c.fillX1 = 0.25f;
    c.fillY1 = 0.5f;
    c.fillX2 = 0.75f;
    c.fillY2 = 0.625f;
    for (int i = 0; i < 2; ++i) {
        HudImgSlot& s = c.img[i];
        s.on = 1;
        // Each slot gets its own name, pic0.png or pic1.png, so swapped slots would show.
        std::snprintf(s.name, sizeof s.name, "pic%d.png", i);
        s.x = 0.0625f;
        s.y = 0.9375f;
        s.w = 0.5f;
        s.h = 0.25f;
        s.rotation = 123.5f;
        s.alpha = 77;
        s.tint = 5;
        s.keepAspect = 0;
    }
}

TEST(HudConfigSave, SaveThenLoadGivesBackEveryField) {
    ZoneHudCfg hud[3], ammo[3];
    for (int t = 0; t < 3; ++t) {
        hud[t] = MakeDefaultHudCfg(t);
        Scramble(hud[t], t);
        // Built from a fresh default, not from the scrambled record, because only the bar fields
        // of an ammunition record are saved.
        ammo[t] = MakeDefaultAmmoHudCfg(MakeDefaultHudCfg(t), t);
        ammo[t].barOn = 1 - ammo[t].barOn;
        ammo[t].barX = 0.3125f;
        ammo[t].barStyle = 3 + t;
        ammo[t].barColor2 = 11;
        ammo[t].fillY2 = 0.5f;
        std::strcpy(ammo[t].barImage, "ammo.png");
    }
    MapIniStore store;
    SaveHudCfg(store, hud, ammo, true);
    // Scramble turns the text off and leaves barOn at its default of 1, so 2 * 1 + 0 = 2.
    EXPECT_EQ("2", store.keys["HD_MODE"]);  // 2 x BARON + TXTON
    const Loaded l = Load(store);
    EXPECT_EQ(1, l.invY);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(0, std::memcmp(&hud[t], &l.hud[t], sizeof hud[t])) << "zone type " << t;
        // The ammunition record keeps only its bar fields.
        EXPECT_EQ(ammo[t].barOn, l.ammo[t].barOn);
        EXPECT_FLOAT_EQ(ammo[t].barX, l.ammo[t].barX);
        EXPECT_EQ(ammo[t].barStyle, l.ammo[t].barStyle);
        EXPECT_EQ(ammo[t].barColor2, l.ammo[t].barColor2);
        EXPECT_FLOAT_EQ(ammo[t].fillY2, l.ammo[t].fillY2);
        EXPECT_STREQ("ammo.png", l.ammo[t].barImage);
    }
}

TEST(HudConfigSave, EmptyStringsDeleteTheirKeysAndComeBackAsDefaults) {
    ZoneHudCfg hud[3], ammo[3];
    for (int t = 0; t < 3; ++t) {
        hud[t] = MakeDefaultHudCfg(t);
        ammo[t] = MakeDefaultAmmoHudCfg(hud[t], t);
    }
    hud[1].title[0] = '\0';
    MapIniStore store;
    // Old values are planted so the test shows that saving an empty string removes the key instead
    // of leaving it alone.
    store.keys["HS_ETXT"] = "OLD";
    store.keys["HS_IMG"] = "old.png";
    SaveHudCfg(store, hud, ammo, false);
    // count is used because operator[] would itself create the missing key.
    EXPECT_EQ(0u, store.keys.count("HS_ETXT"));
    EXPECT_EQ(0u, store.keys.count("HS_IMG"));
    // Both switches are on by default, so 2 * 1 + 1 = 3.
    EXPECT_EQ("3", store.keys["HS_MODE"]);
    EXPECT_EQ("0.5000", store.keys["HS_TX"]);
    EXPECT_EQ("0", store.keys["INVY"]);
    // With its key gone the title loads as the default, so a blank title does not survive a save
    // and load.
    EXPECT_STREQ("SAFE ZONE - PROTECTED", Load(store).hud[1].title);
}

}  // namespace
