/*
 * Drives the map editor through its exports with scripted mouse drags and key taps, then checks
 * the zone table, the saved ini keys and the references held on the radar tiles. World coordinates
 * are first turned into cursor pixels, so an edit takes the same route as real input. Opening
 * takes 144 tile references when tiles are available, and closing by Enter, CANCEL or reset has to
 * give them back.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include "editors_fixture.h"
#include "hostsim/keys.h"

namespace zoneeditors_host {
namespace {

using hostsim::Radar;

class MapEditorHostTest : public EditorsHost {
protected:
    // World to screen pixels at zoom 1 on 1280 x 720.
    static float SX(float wx) { return 336 + (wx + 3000) / 6000 * 608; }
    // Screen y grows downwards, so the world's north is at the top: world y 3000 lands on pixel 61
    // and world y 0 on 61 + 304 = 365.
    static float SY(float wy) { return 61 + (3000 - wy) / 6000 * 608; }

    // Setting the button only changes the state that the next frame reads, so the press and the
    // release are each followed by a frame; the button stays down during the whole second move.
    void DragWorld(float x0, float y0, float x1, float y1) {
        MoveCursorTo(SX(x0), SY(y0));
        SetLeft(true);
        EditorFrame();
        MoveCursorTo(SX(x1), SY(y1));
        SetLeft(false);
        EditorFrame();
    }
    // The four corners of a saved "Z%d" key.
    bool Zone(int i, int& type, float (&c)[4]) {
        char key[8];
        std::snprintf(key, sizeof key, "Z%d", i);
        int colour = 0;
        return std::sscanf(ReadKey(key).c_str(), "%d,%d,%f,%f,%f,%f", &type, &colour, &c[0], &c[1], &c[2], &c[3]) == 6;
    }
};

constexpr float kPixel = 6000.0f / 608;  // world units per pixel

TEST_F(MapEditorHostTest, ScriptedEditsSaveExactKeysAndReleaseTheTiles) {
    LoadEditors();
    StartMission("COUNT=1\nZ0=1,3,-2000.0,-2000.0,-1500.0,-1500.0");
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    openMap("mission.ini");
    ASSERT_EQ(isMapOpen(), 1);
    PassGrace();
    EXPECT_EQ(Radar().TotalRefs(), 144);
    EXPECT_EQ(Radar().loadAllCalls, 1);
    EXPECT_EQ(Radar().tiles.size(), 144u);

    // Opening stopped the runtime: no zones on the radar, no actions.
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    EXPECT_TRUE(Radar().quads.empty());
    EXPECT_EQ(pollAction(), 0);

    DragWorld(0, 0, 500, 500);                // danger zone
    ASSERT_EQ(getCount(), 2);
    DragWorld(500, 0, 1000, 500);             // touching, same type and colour: merged
    ASSERT_EQ(getCount(), 2);
    TapKey('2');                              // safe
    DragWorld(-1000, 1000, -500, 1500);       // a third zone
    ASSERT_EQ(getCount(), 3);
    TapKey('Z');                              // undo it
    ASSERT_EQ(getCount(), 2);
    MoveCursorTo(SX(200), SY(250));
    SetLeft(true);
    EditorFrame();
    MoveCursorTo(SX(700), SY(900));           // drag preview for the picture
    const std::string shot = Screenshot("zones_map_editor.png");
    std::printf("map editor screenshot: %s\n", shot.c_str());
    SetLeft(false);
    EditorFrame();
    // The new zone reaches y 900, past the old top edge at 500, so no north strip remains: 1
    // loaded zone + 3 remnants + 1 new zone = 5.
    ASSERT_EQ(getCount(), 5);  // the danger zone cut into south, west and east remnants around it
    TapKey(VK_RETURN);
    EXPECT_EQ(isMapOpen(), 0);
    EXPECT_EQ(Radar().TotalRefs(), 0);

    const int count = std::stoi(ReadKey("COUNT"));
    EXPECT_EQ(count, getCount());
    // All 64 slots are checked, so a key left or written beyond the count is noticed too.
    for (int i = 0; i < 64; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "Z%d", i);
        EXPECT_EQ(HasKey(key), i < count) << key;
    }
    int type = -1;
    float c[4];
    ASSERT_TRUE(Zone(0, type, c));
    EXPECT_EQ(type, 1);
    EXPECT_NEAR(c[0], -2000, 0.1);
    ASSERT_TRUE(Zone(count - 1, type, c));  // the newest zone is last
    EXPECT_EQ(type, 1);
    // These corners went through screen positions, so one pixel of error, about 9.87 world units,
    // is allowed.
    EXPECT_NEAR(c[0], 200, kPixel);
    EXPECT_NEAR(c[3], 900, kPixel);

    // Reopen: the saved table comes back; CANCEL closes and releases the tiles again.
    openMap("mission.ini");
    EXPECT_EQ(getCount(), count);
    // The tracked position still holds the end of the last drag; without this the click on CANCEL
    // would be aimed from the wrong start.
    CursorRecentred();
    PassGrace();
    EXPECT_EQ(Radar().TotalRefs(), 144);
    ClickAt(1120, 27);
    EXPECT_EQ(isMapOpen(), 0);
    EXPECT_EQ(Radar().TotalRefs(), 0);
}

TEST_F(MapEditorHostTest, SixtyFifthZoneIsRefused) {
    std::string keys = "COUNT=64\n";
    for (int i = 0; i < 64; ++i) {
        // An 8 by 8 grid of 100-unit squares, 700 apart, so none touch or merge. The last one ends
        // at 2100, which leaves the drag from 2500 to 2900 on free ground: only the limit can
        // refuse it.
        const int x = -2900 + (i % 8) * 700, y = -2900 + (i / 8) * 700;
        char line[64];
        std::snprintf(line, sizeof line, "Z%d=%d,%d,%d,%d,%d,%d\n", i, i % 3, i % 12, x, y, x + 100, y + 100);
        keys += line;
    }
    WriteIni("[ZONES]\n" + keys);
    LoadEditors();
    openMap("mission.ini");
    ASSERT_EQ(getCount(), 64);
    PassGrace();
    DragWorld(2500, 2500, 2900, 2900);
    EXPECT_EQ(getCount(), 64);
    TapKey(VK_RETURN);
    EXPECT_EQ(ReadKey("COUNT"), "64");
}

TEST_F(MapEditorHostTest, ResetClosesTheEditorAndReleasesTheTilesOnce) {
    WriteIni("[ZONES]\nCOUNT=0\n");
    LoadEditors();
    openMap("mission.ini");
    PassGrace();
    ASSERT_EQ(Radar().TotalRefs(), 144);
    reset();
    EXPECT_EQ(isMapOpen(), 0);
    EXPECT_EQ(Radar().TotalRefs(), 0);
    reset();
    // Each dictionary is checked by itself, since the second reset must not release a tile again.
    for (const auto& r : Radar().txdRefs) EXPECT_EQ(r.second, 0);
    EditorFrame();
    EXPECT_TRUE(Radar().tiles.empty());
}

TEST_F(MapEditorHostTest, NoTileDictionariesStillOpensAndCloses) {
    Radar().tilesAvailable = false;
    WriteIni("[ZONES]\nCOUNT=0\n");
    LoadEditors();
    openMap("mission.ini");
    PassGrace();
    EXPECT_EQ(Radar().loadAllCalls, 0);
    EXPECT_EQ(Radar().requests, 0);
    TapKey(VK_RETURN);
    EXPECT_EQ(isMapOpen(), 0);
}

}  // namespace
}  // namespace zoneeditors_host
