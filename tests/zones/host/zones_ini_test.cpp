// The mission INI on disk: goal state per objective, zone keys, effect keys, save.
#include <windows.h>

#include <cstdio>
#include <string>

#include "zones_fixture.h"

namespace zones_host {
namespace {

// The plug-in is loaded before each test body, so the INI functions can be called at once. A test
// writes an INI, loads it, and then reads back either the live values or a file that was saved
// from them.
class ZonesIni : public ZonesHost {
protected:
    void SetUp() override {
        ZonesHost::SetUp();
        Load();
    }
    // Loads `zonesKeys` and saves the table into "out.ini"; returns its Z0 value.
    std::string LoadAndResave(const std::string& zonesKeys) {
        std::string text = "[ZONES]\n";
        text += zonesKeys;
        WriteIni(text);
        loadFromIni("mission.ini");
        // Saving leaves unrelated keys in place, so a file left by the previous case could supply
        // a Z0 that this case never wrote.
        DeleteFileA(Scratch().File("out.ini").c_str());
        saveToIni("out.ini");
        return ReadKey("Z0", "out.ini");
    }
};

TEST_F(ZonesIni, GoalStatePerObjective) {
    WriteIni("[OBJ_0]\nZONES_ON=1\n[OBJ_2]\nZONES_ON=0\n[OBJ_250]\nZONES_ON=1\n[OBJ_251]\nZONES_ON=0\n");
    struct Case { int goal; int state; };
    // An objective without a section of its own takes the state of the nearest lower one that has
    // it: 1 follows OBJ_0, while 3 and 249 follow OBJ_2. Numbers stop at 250, so 1000 gets the 1
    // of OBJ_250 and not the 0 of OBJ_251.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {-5, 1}, {249, 0}, {250, 1}, {1000, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.state, syncGoalState("mission.ini", c.goal)) << c.goal;
}

TEST_F(ZonesIni, GoalStateMinusFiveReadsOnlySectionZero) {
    WriteIni("[OBJ_0]\nZONES_ON=0\n[OBJ_1]\nZONES_ON=1\n");
    // A negative objective counts as 0. The 1 in OBJ_1 would show up here if the search went
    // upwards.
    EXPECT_EQ(0, syncGoalState("mission.ini", -5));
    EXPECT_EQ(1, syncGoalState("mission.ini", 1));
}

TEST_F(ZonesIni, GoalStateFallsBackToEnabled) {
    struct Case { const char* text; int state; };
    // Objective 3 finds no usable ZONES_ON at or below it in these cases except the last, so
    // ENABLED decides: above zero is on, zero, negative or absent is off. In the last case OBJ_1
    // outranks ENABLED.
    const Case cases[] = {
        {"[ZONES]\nENABLED=1\n", 1},
        {"[ZONES]\nENABLED=2\n[OBJ_0]\nOTHER=1\n", 1},
        {"[ZONES]\nENABLED=0\n", 0},
        {"[ZONES]\nENABLED=-1\n", 0},
        {"[ZONES]\nCOUNT=0\n", 0},
        {"[ZONES]\nENABLED=1\n[OBJ_0]\nZONES_ON=-1\n", 1},  // a negative value names nothing
        {"[ZONES]\nENABLED=1\n[OBJ_1]\nZONES_ON=0\n", 0},
    };
    for (const Case& c : cases) {
        WriteIni(c.text);
        EXPECT_EQ(c.state, syncGoalState("mission.ini", 3)) << c.text;
    }
}

TEST_F(ZonesIni, ZoneKeyCases) {
    struct Case { const char* keys; int count; const char* z0; };
    // Corners may come in either order and are saved lowest first: 100,200,50,150 becomes
    // 50,150,100,200. The first two numbers are clamped (7,20 becomes 2,11) and coordinates stop
    // at 3000 either way. A side of 4.9, a nan or a missing number drops the zone.
    const Case cases[] = {
        {"COUNT=1\nZ0=1,3,100,200,50,150", 1, "1,3,50.0,150.0,100.0,200.0"},
        {"COUNT=1\nZ0=7,20,0,0,10,10", 1, "2,11,0.0,0.0,10.0,10.0"},
        {"COUNT=1\nZ0=0,0,0,0,4.9,100", 0, ""},
        {"COUNT=1\nZ0=0,0,-5000,0,5000,10", 1, "0,0,-3000.0,0.0,3000.0,10.0"},
        {"COUNT=3\nZ0=0,1,0,0,10,10\nZ2=0,2,0,0,10,10", 2, "0,1,0.0,0.0,10.0,10.0"},
        {"COUNT=1\nZ0=0,0,nan,0,10,10", 0, ""},
        {"COUNT=1\nZ0=0,0,0,0,10", 0, ""},
        {"COUNT=0\nZ0=0,0,0,0,10,10", 0, ""},
        {"Z0=0,0,0,0,10,10", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string z0 = LoadAndResave(c.keys);
        EXPECT_EQ(c.count, getCount()) << c.keys;
        EXPECT_EQ(c.z0, z0) << c.keys;
        // The saved COUNT is the number of zones that survived loading, not the one read: COUNT=3
        // with no Z1 is saved as 2.
        EXPECT_EQ(std::to_string(c.count), ReadKey("COUNT", "out.ini")) << c.keys;
    }
}

TEST_F(ZonesIni, CountAbove64ReadsSixtyFourKeys) {
    std::string keys = "COUNT=80\n";
    char line[32];
    for (int i = 0; i < 80; ++i) {
        std::snprintf(line, sizeof line, "Z%d=0,0,0,0,10,10\n", i);
        keys += line;
    }
    LoadAndResave(keys);
    // All 80 keys are valid, so only the table's limit of 64 can stop the loading; the last one
    // kept is Z63.
    EXPECT_EQ(64, getCount());
    EXPECT_TRUE(HasKey("Z63", "out.ini"));
    EXPECT_FALSE(HasKey("Z64", "out.ini"));
}

TEST_F(ZonesIni, SavingFewerZonesDeletesTheStaleKeys) {
    WriteIni("[ZONES]\nCOUNT=2\nZ0=0,0,0,0,10,10\nZ1=1,3,20,20,40,40\n");
    loadFromIni("mission.ini");
    // The target already holds five zone keys and two foreign ones. Saving two zones must
    // overwrite Z0 and Z1, remove Z2 to Z4 and touch nothing else.
    WriteIni("[ZONES]\nCOUNT=5\nZ0=a\nZ1=b\nZ2=c\nZ3=d\nZ4=e\nDANGER_FAIL=3\nHX_KEEP=1\n", "old.ini");
    saveToIni("old.ini");
    EXPECT_EQ("2", ReadKey("COUNT", "old.ini"));
    EXPECT_EQ("0,0,0.0,0.0,10.0,10.0", ReadKey("Z0", "old.ini"));
    EXPECT_EQ("1,3,20.0,20.0,40.0,40.0", ReadKey("Z1", "old.ini"));
    for (const char* key : {"Z2", "Z3", "Z4"}) EXPECT_FALSE(HasKey(key, "old.ini")) << key;
    EXPECT_EQ("0", ReadKey("INVY", "old.ini"));
    EXPECT_EQ("3", ReadKey("DANGER_FAIL", "old.ini"));  // effect keys are never written
    EXPECT_EQ("1", ReadKey("HX_KEEP", "old.ini"));
}

TEST_F(ZonesIni, MouseOptionRoundTrips) {
    WriteIni("[ZONES]\nINVY=1\nCOUNT=0\n");
    loadFromIni("mission.ini");
    saveToIni("out.ini");
    EXPECT_EQ("1", ReadKey("INVY", "out.ini"));
}

TEST_F(ZonesIni, EffectKeysAreClamped) {
    WriteIni("[ZONES]\nDANGER_DMG=3\nDANGER_VDMG=-8\nSAFE_HP=500\nSAFE_AMMO=0\nHEAL_HP=4\nHEAL_AMMO=-9\nHEAL_RSTAR=9\n");
    loadFromIni("mission.ini");
    // The order of getParam is not the order of the keys in the file: the first value is 500 held
    // at 100, the last is -8 held at -1.
    const int expected[] = {100, 0, 5, 0, 6, 5, -1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], getParam(i)) << i;
    // Loading a file without effect keys must bring back the defaults, not keep the clamped values
    // of the load before.
    WriteIni("[ZONES]\nCOUNT=0\n");
    loadFromIni("mission.ini");
    const int defaults[] = {25, 25, 25, 25, 1, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(defaults[i], getParam(i)) << i;
}

TEST_F(ZonesIni, UnresolvablePathChangesAndWritesNothing) {
    WriteIni("[ZONES]\nCOUNT=1\nZ0=0,0,0,0,10,10\nDANGER_DMG=50\n");
    loadFromIni("mission.ini");
    // At 304 characters this name is longer than MAX_PATH, which is 260.
    const std::string longName = std::string(300, 'x') + ".ini";
    for (const char* path : {static_cast<const char*>(nullptr), "", longName.c_str()}) {
        // A path that cannot be used leaves the loaded zones and parameters as they were, unlike a
        // missing file, which empties them.
        loadFromIni(path);
        EXPECT_EQ(1, getCount());
        EXPECT_EQ(50, getParam(5));
        saveToIni(path);
    }
    // A file created under a shortened form of the long name would still start with these letters,
    // so the wildcard finds it.
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(Scratch().File("xxxx*").c_str(), &data);
    EXPECT_EQ(INVALID_HANDLE_VALUE, find);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(ZonesIni, MissingFileLoadsAnEmptyTableWithDefaults) {
    WriteIni("[ZONES]\nCOUNT=1\nZ0=0,0,0,0,10,10\nDANGER_DMG=50\n");
    loadFromIni("mission.ini");
    loadFromIni("no-such.ini");
    // The name is usable but nothing is there, so each key reads as absent: no zones, default
    // damage, goal state off.
    EXPECT_EQ(0, getCount());
    EXPECT_EQ(0, getParam(5));
    EXPECT_EQ(0, syncGoalState("no-such.ini", 0));
}

}  // namespace
}  // namespace zones_host
