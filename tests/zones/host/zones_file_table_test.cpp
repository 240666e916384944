// Merge and undo of the zone table, with the table loaded from and saved to real INI files
// through the plug-in's private-profile section (compiled into this test with the zone core).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/fixture.h"
#include "zones/core/zone_merge.h"
#include "zones/core/zone_table_ini.h"
#include "zones/core/zone_undo.h"
#include "zones/profile_section.h"

namespace {

using mod_zones::kMaxZones;
using mod_zones::ZoneRect;

// Holds the live table and count that LoadFrom fills and SaveAndReadBack writes out. A test
// changes them in between through the merge or undo calls.
class ZonesFileTable : public hostsim::HostTest {
protected:
    std::string Path(const char* name) const { return Scratch().File(name); }

    void LoadFrom(const std::string& zonesKeys) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the section reads the file.
        std::ofstream(Path("in.ini"), std::ios::trunc) << "[ZONES]\n" << zonesKeys;
        // Path returns a temporary string, so a named copy keeps the pointer given to the section
        // valid for as long as the section lives.
        const std::string path = Path("in.ini");
        mod_zones::ProfileSection section(path.c_str());
        mod_zones::LoadZoneTable(section, zones, count);
    }
    // Saves into out.ini and reads back COUNT and every Z key present.
    std::vector<std::string> SaveAndReadBack() {
        // Calls within a test share out.ini. A later save with fewer zones must therefore delete
        // the older keys, or they would turn up in the result.
        const std::string path = Path("out.ini");
        mod_zones::ProfileSection section(path.c_str());
        mod_zones::SaveZoneTable(section, zones, count, false);
        std::vector<std::string> out;
        char value[128];
        GetPrivateProfileStringA("ZONES", "COUNT", "", value, sizeof value, path.c_str());
        out.push_back(value);
        char key[8];
        // Room for the longest line: a key such as Z63, the equals sign, up to 127 characters of
        // value and the terminator.
        char line[160];
        for (int i = 0; i < kMaxZones; ++i) {
            std::snprintf(key, sizeof key, "Z%d", i);
            // With an empty default, an absent key returns length 0 and is skipped.
            if (GetPrivateProfileStringA("ZONES", key, "", value, sizeof value, path.c_str()) > 0) {
                std::snprintf(line, sizeof line, "%s=%s", key, value);
                out.push_back(line);
            }
        }
        return out;
    }

    ZoneRect zones[kMaxZones] = {};
    int count = 0;
};

// In the third case Z2 lies inside Z0 and is absorbed although Z1 stands between them. Z1 keeps
// its place, and the file must no longer hold a Z2.
TEST_F(ZonesFileTable, MergeCases) {
    struct Case { const char* keys; bool merged; std::vector<std::string> file; };
    const Case cases[] = {
        {"COUNT=2\nZ0=1,3,0,0,10,10\nZ1=1,3,11,0,20,10\n", true, {"1", "Z0=1,3,0.0,0.0,20.0,10.0"}},
        {"COUNT=2\nZ0=1,3,0,0,10,10\nZ1=1,4,11,0,20,10\n", false,
         {"2", "Z0=1,3,0.0,0.0,10.0,10.0", "Z1=1,4,11.0,0.0,20.0,10.0"}},
        {"COUNT=3\nZ0=0,0,0,0,100,100\nZ1=2,2,500,500,600,600\nZ2=0,0,10,10,20,20\n", true,
         {"2", "Z0=0,0,0.0,0.0,100.0,100.0", "Z1=2,2,500.0,500.0,600.0,600.0"}},
        {"COUNT=2\nZ0=2,4,0,0,10,10\nZ1=2,4,0.5,8,10.5,30\n", true, {"1", "Z0=2,4,0.0,0.0,10.5,30.0"}},
    };
    for (const Case& c : cases) {
        LoadFrom(c.keys);
        EXPECT_EQ(c.merged, mod_zones::CoalesceZones(zones, count)) << c.keys;
        EXPECT_EQ(c.file, SaveAndReadBack()) << c.keys;
    }
}

// The first snapshot holds two zones and the second three, taken after one was appended. Emptying
// the table then gives the pops something to undo.
TEST_F(ZonesFileTable, UndoRestoresWhatTheFileHeld) {
    auto undo = std::make_unique<mod_zones::ZoneUndoStack>();
    *undo = {};
    LoadFrom("COUNT=2\nZ0=0,0,0,0,10,10\nZ1=1,3,20,0,30,10\n");
    const std::vector<std::string> original = SaveAndReadBack();
    mod_zones::PushSnapshot(*undo, zones, count);
    zones[count++] = {2, 4, 50, 50, 60, 60};
    mod_zones::PushSnapshot(*undo, zones, count);
    count = 0;
    EXPECT_EQ(std::vector<std::string>{"0"}, SaveAndReadBack());

    struct Step { bool restored; std::size_t keys; };
    // `keys` counts the COUNT line too: the first pop restores three zones (4 entries), the second
    // two (3 entries). The third finds the stack empty and leaves those two alone.
    const Step steps[] = {{true, 4}, {true, 3}, {false, 3}};
    for (const Step& s : steps) {
        EXPECT_EQ(s.restored, mod_zones::PopSnapshot(*undo, zones, count));
        EXPECT_EQ(s.keys, SaveAndReadBack().size());
    }
    EXPECT_EQ(original, SaveAndReadBack());
}

}  // namespace
