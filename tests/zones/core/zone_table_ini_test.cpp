/*
 * Checks the text form of the zone table against an in-memory INI. Loading goes from COUNT to the
 * Z keys, where each value is parsed, its corners sorted and clamped, and then kept or dropped.
 * Saving goes the other way and also removes keys left by a longer table. The last test joins both
 * directions with a full table.
 */
#include "zones/core/zone_table_ini.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_ini.h"

namespace {

using mod_zones::kMaxZones;
using mod_zones::ZoneRect;

struct Loaded {
    // A count of -1 is no valid result, so a load that failed to write the count would be noticed.
    ZoneRect zones[kMaxZones];
    int count = -1;
};

Loaded Load(zones_test::MemoryIni& ini) {
    Loaded out{};
    mod_zones::LoadZoneTable(ini, out.zones, out.count);
    return out;
}

// Corners may come in any order: 100,200,50,150 loads as 50,150 to 100,200. Type is limited to
// 0..2, colour to 0..11 and coordinates to -3000..3000. The size test follows the clamping, so
// 2999..5000 shrinks to a width of 1 and is dropped, while exactly 5 by 5 is kept. NaN drops the
// zone, but infinities clamp.
TEST(ZoneTableIni, SingleKeyCases) {
    struct Case {
        const char* value;
        bool kept;
        ZoneRect zone;
    };
    const Case cases[] = {
        {"1,3,100,200,50,150", true, {1, 3, 50, 150, 100, 200}},
        {"7,20,0,0,10,10", true, {2, 11, 0, 0, 10, 10}},
        {"-4,-1,0,0,10,10", true, {0, 0, 0, 0, 10, 10}},
        {"0,0,0,0,4.9,100", false, {}},
        {"0,0,0,0,100,4.9", false, {}},
        {"0,0,0,0,5,5", true, {0, 0, 0, 0, 5, 5}},
        {"0,0,-5000,0,5000,10", true, {0, 0, -3000, 0, 3000, 10}},
        {"0,0,2999,0,5000,10", false, {}},  // 2999 .. 3000 after clamping
        {"0,0,1,2,3", false, {}},
        {"0,0,1,2,30,x", false, {}},
        {"", false, {}},
        {"0;0;0;0;10;10", false, {}},
        {"0,0 ,0,0,10,10", false, {}},
        {" 2, 4, 1.5, 2.5, 20.5, 30.5 trailing", true, {2, 4, 1.5f, 2.5f, 20.5f, 30.5f}},
        {"0,0,nan,0,10,10", false, {}},
        {"0,0,0,0,10,nan", false, {}},
        {"0,0,-inf,0,inf,10", true, {0, 0, -3000, 0, 3000, 10}},
        {"99999999999999999999,0,0,0,10,10", true, {2, 0, 0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        zones_test::MemoryIni ini;
        ini.keys["COUNT"] = "1";
        ini.keys["Z0"] = c.value;
        const Loaded l = Load(ini);
        ASSERT_EQ(c.kept ? 1 : 0, l.count) << c.value;
        // A dropped value leaves no zone to compare, and the `zone` of such a case is just a
        // filler.
        if (!c.kept) continue;
        const ZoneRect& z = l.zones[0];
        EXPECT_EQ(c.zone.type, z.type) << c.value;
        EXPECT_EQ(c.zone.color, z.color) << c.value;
        EXPECT_FLOAT_EQ(c.zone.minX, z.minX) << c.value;
        EXPECT_FLOAT_EQ(c.zone.minY, z.minY) << c.value;
        EXPECT_FLOAT_EQ(c.zone.maxX, z.maxX) << c.value;
        EXPECT_FLOAT_EQ(c.zone.maxY, z.maxY) << c.value;
    }
}

// COUNT limits how many keys are read, not how many zones result: 3 with five keys gives 3, 70 is
// capped at 64, and 2 with just Z0 present gives 1.
TEST(ZoneTableIni, CountRules) {
    struct Case {
        const char* count;
        int keysPresent;
        int expected;
    };
    const Case cases[] = {
        {"0", 5, 0}, {"-3", 5, 0}, {"3", 5, 3}, {"70", 70, 64}, {"2", 1, 1},
    };
    for (const Case& c : cases) {
        zones_test::MemoryIni ini;
        ini.keys["COUNT"] = c.count;
        for (int i = 0; i < c.keysPresent; ++i) ini.keys["Z" + std::to_string(i)] = "0,0,0,0,10,10";
        EXPECT_EQ(c.expected, Load(ini).count) << c.count;
    }
}

// Z1 is missing, so Z2 moves down to index 1. The colours 1 and 2 tell which key each loaded zone
// came from.
TEST(ZoneTableIni, SparseKeysAreCompacted) {
    zones_test::MemoryIni ini;
    ini.keys["COUNT"] = "3";
    ini.keys["Z0"] = "0,1,0,0,10,10";
    ini.keys["Z2"] = "1,2,20,20,40,40";
    const Loaded l = Load(ini);
    ASSERT_EQ(2, l.count);
    EXPECT_EQ(1, l.zones[0].color);
    EXPECT_EQ(2, l.zones[1].color);
}

TEST(ZoneTableIni, ValueLongerThan127IsCut) {
    zones_test::MemoryIni ini;
    ini.keys["COUNT"] = "1";
    // The prefix takes 11 characters, so a cut at 127 leaves 116 of the 130 digits. That overflows
    // a float and clamps to 3000.
    ini.keys["Z0"] = "0,0,0,0,10," + std::string(130, '1');  // the cut leaves a number beyond float range
    const Loaded l = Load(ini);
    ASSERT_EQ(1, l.count);
    EXPECT_FLOAT_EQ(3000, l.zones[0].maxY);
}

TEST(ZoneTableIni, SaveWritesTableDeletesStaleKeysAndInvY) {
    zones_test::MemoryIni ini;
    for (int i = 0; i < 5; ++i) ini.keys["Z" + std::to_string(i)] = "0,0,0,0,10,10";
    ini.keys["COUNT"] = "5";
    const ZoneRect zones[kMaxZones] = {{1, 3, 50, 150, 100, 200}, {2, 11, -3000, 0.75f, 3000, 10}};
    mod_zones::SaveZoneTable(ini, zones, 2, true);
    EXPECT_EQ("2", ini.keys["COUNT"]);
    EXPECT_EQ("1,3,50.0,150.0,100.0,200.0", ini.keys["Z0"]);
    // Coordinates are written with one decimal, so 0.75 becomes 0.8 and finer detail is lost on
    // saving.
    EXPECT_EQ("2,11,-3000.0,0.8,3000.0,10.0", ini.keys["Z1"]);
    for (int i = 2; i < 64; ++i) EXPECT_FALSE(ini.Has("Z" + std::to_string(i))) << i;
    EXPECT_EQ("1", ini.keys["INVY"]);
    EXPECT_TRUE(mod_zones::ReadMouseInvY(ini));

    // Saving an empty table must also delete Z0 and Z1, which the previous save wrote.
    mod_zones::SaveZoneTable(ini, zones, 0, false);
    EXPECT_EQ("0", ini.keys["COUNT"]);
    EXPECT_FALSE(ini.Has("Z0"));
    EXPECT_EQ("0", ini.keys["INVY"]);
}

TEST(ZoneTableIni, SaveThenLoadRoundTrips) {
    ZoneRect zones[kMaxZones];
    // These values survive the trip unchanged: types and colours are in range, each zone is 300 by
    // 30, and no coordinate needs more than one decimal.
    for (int i = 0; i < kMaxZones; ++i) zones[i] = {i % 3, i % 12, -100.0f + i, 10.5f, 200.0f + i, 40.5f};
    zones_test::MemoryIni ini;
    mod_zones::SaveZoneTable(ini, zones, kMaxZones, false);
    const Loaded l = Load(ini);
    ASSERT_EQ(kMaxZones, l.count);
    for (int i = 0; i < kMaxZones; ++i) {
        EXPECT_EQ(zones[i].type, l.zones[i].type);
        EXPECT_EQ(zones[i].color, l.zones[i].color);
        EXPECT_FLOAT_EQ(zones[i].minX, l.zones[i].minX);
        EXPECT_FLOAT_EQ(zones[i].maxY, l.zones[i].maxY);
    }
}

}  // namespace
