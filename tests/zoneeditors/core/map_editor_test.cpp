/*
 * Plays the map editor through MapScript, from opening to saving, without a running game. Scripted
 * cursor moves, button presses and keys go through the real frame logic, and the tests then
 * inspect the editor state, the zone table, the undo depth and the close result. Most scripts call
 * Open and then PassGrace, because input during the first frames is ignored. Two further checks
 * look at the screen layout and at the list of draw commands, and one sends the edited table
 * through an INI save and load.
 */
#include <gtest/gtest.h>

#include <string>

#include "map_script.h"
#include "memory_ini.h"
#include "zones/core/zone_table_ini.h"

namespace {

using namespace mod_zones;
using zoneeditors_test::MapScript;

// Gives the centre of a button box, so that clicks follow the computed layout rather than fixed
// pixels.
void Mid(const Box& b, float& x, float& y) {
    x = (b.x0 + b.x1) / 2;
    y = (b.y0 + b.y1) / 2;
}

TEST(MapEditor, LayoutMatchesTheScreenPlan) {
    const MapLayout l = ComputeMapLayout(1280, 720);
    EXPECT_FLOAT_EQ(l.side, 608);
    EXPECT_FLOAT_EQ(l.left, 336);
    EXPECT_FLOAT_EQ(l.top, 61);
    EXPECT_FLOAT_EQ(l.typeButtons[1].x0, 119);
    EXPECT_FLOAT_EQ(l.swatches[0].x0, 328);
    EXPECT_FLOAT_EQ(l.invY.x1, 699);
    EXPECT_FLOAT_EQ(l.save.x1, 1270);
    // The row is laid out from the right edge inwards: four button widths with gaps of 5 put the
    // left side of undo at 939.
    EXPECT_FLOAT_EQ(l.undo.x0, 1270 - 108 - 5 - 74 - 5 - 70 - 5 - 64);
    const MapView v = MakeMapView(MapEditorState{}, l);
    float sx, sy, wx, wy;
    // World y grows upwards and screen y downwards, so the north-west corner (-3000, 3000) lands
    // on the map's top left pixel (336, 61). Half the side, 304 pixels, further on both axes is
    // the world's centre.
    v.WorldToScreen(-3000, 3000, sx, sy);
    EXPECT_FLOAT_EQ(sx, 336);
    EXPECT_FLOAT_EQ(sy, 61);
    v.ScreenToWorld(336 + 304, 61 + 304, wx, wy);
    EXPECT_NEAR(wx, 0, 1e-3);
    EXPECT_NEAR(wy, 0, 1e-3);
}

TEST(MapEditor, GraceFramesIgnoreHeldButtonAndEnter) {
    MapScript m;
    m.Open();
    m.MoveToWorld(0, 0);
    m.Press();
    // Enter and the mouse button stay down past the end of the grace period. Neither may act
    // later, because both need a fresh press and not merely a held state.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m.Frame({vk::kReturn}), MapClose::kNone);
    EXPECT_FALSE(m.state.dragging);
    m.MoveToWorld(100, 100);
    m.Release();
    m.Frame();
    EXPECT_EQ(m.count, 0);
    EXPECT_TRUE(m.state.open);
    // The frame before this one had no keys held, so Enter now counts as newly pressed and saves.
    EXPECT_EQ(m.Frame({vk::kReturn}), MapClose::kSave);
    EXPECT_FALSE(m.state.open);
}

TEST(MapEditor, ZoomStopsAtOneAndEightAndPinsTheCamera) {
    MapScript m;
    m.Open();
    m.PassGrace();
    for (int i = 0; i < 100; ++i) m.Frame({'E', 'D', 'W'});
    EXPECT_FLOAT_EQ(m.state.zoom, 8.0f);
    EXPECT_GT(m.state.camX, 0);
    // At zoom 1 the whole world fills the map and there is nothing to pan, so the camera must
    // return to 0 from wherever D and W took it.
    for (int i = 0; i < 100; ++i) m.Frame({'Q'});
    EXPECT_FLOAT_EQ(m.state.zoom, 1.0f);
    EXPECT_FLOAT_EQ(m.state.camX, 0.0f);
    EXPECT_FLOAT_EQ(m.state.camY, 0.0f);
}

TEST(MapEditor, UndoDuringDragCancelsOnlyTheDrag) {
    MapScript m;
    m.Open();
    m.PassGrace();
    m.DragWorld(0, 0, 100, 100);
    ASSERT_EQ(m.count, 1);
    m.MoveToWorld(500, 500);
    m.Press();
    m.Frame();
    ASSERT_TRUE(m.state.dragging);
    m.Frame({'Z'});
    EXPECT_FALSE(m.state.dragging);
    // The button is still down after the cancel; letting it go must not commit the abandoned
    // rectangle.
    m.Release();
    m.Frame();
    EXPECT_EQ(m.count, 1);
    EXPECT_EQ(m.undo->depth, 1);
}

// Draw, move (delete and draw again elsewhere), resize (paint a larger rectangle over it), merge two
// touching zones, undo three steps, save, reopen: the section holds exactly the expected keys.
TEST(MapEditor, ScriptedEditsSaveExactKeys) {
    MapScript m;
    m.Open();
    m.PassGrace();
    m.DragWorld(-500, -500, -300, -300);  // danger, red
    ASSERT_EQ(m.count, 1);
    m.MoveToWorld(-400, -400);  // move: delete, draw again
    m.Tap('X');
    EXPECT_EQ(m.count, 0);
    m.DragWorld(100, 100, 300, 300);
    m.DragWorld(50, 50, 400, 400);  // resize: a larger rectangle of the same type replaces it
    ASSERT_EQ(m.count, 1);
    EXPECT_NEAR(m.zones[0].minX, 50, 0.01);
    m.Tap('2');  // safe, green
    m.DragWorld(1000, 1000, 1200, 1200);
    m.DragWorld(1200, 1000, 1400, 1200);  // touches: merged
    ASSERT_EQ(m.count, 2);
    EXPECT_NEAR(m.zones[1].maxX, 1400, 0.5);
    m.Tap('3');  // healer
    m.Tap('C');  // colour 5
    m.DragWorld(-2000, 2000, -1800, 1800);
    ASSERT_EQ(m.count, 3);
    // The last three snapshots belong to the healer zone, the merge and the first safe zone, so
    // three undos leave the table as it stood after the resize.
    m.Tap('Z');
    m.Tap('Z');
    m.Tap('Z');
    ASSERT_EQ(m.count, 1);  // back to after the resize
    // Tap runs two frames. The first closes the editor and the second, already closed, overwrites
    // lastClose with kNone.
    m.Tap(vk::kReturn);
    ASSERT_EQ(m.lastClose, MapClose::kNone);  // the close came on the press frame
    EXPECT_FALSE(m.state.open);

    zones_test::MemoryIni ini;
    // A key left from a longer table: saving one zone has to remove it, or the section would hold
    // more than was saved.
    ini.keys["Z5"] = "0,0,1,1,50,50";
    SaveZoneTable(ini, m.zones, m.count, m.invY);
    EXPECT_EQ(ini.keys.at("COUNT"), "1");
    // Type, colour, then minX, minY, maxX, maxY. One decimal place absorbs the small error of
    // going from world to screen and back.
    EXPECT_EQ(ini.keys.at("Z0"), "0,0,50.0,50.0,400.0,400.0");
    for (int i = 1; i < kMaxZones; ++i) EXPECT_FALSE(ini.Has("Z" + std::to_string(i))) << i;
    ZoneRect loaded[kMaxZones];
    int n = 0;
    LoadZoneTable(ini, loaded, n);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(loaded[0].maxY, 400, 0.01);
}

TEST(MapEditor, SixtyFifthZoneIsRefused) {
    MapScript m;
    m.Open();
    m.PassGrace();
    for (int i = 0; i < kMaxZones; ++i) {
        m.state.editColor = i % 12;
        m.state.editType = i % 3;
        // An 8 by 8 grid with a step of 700 leaves gaps of 600 between the zones, so none of them
        // cut or merge and each drag adds exactly one.
        const float x = -2900 + (i % 8) * 700.0f, y = -2900 + (i / 8) * 700.0f;
        m.DragWorld(x, y, x + 100, y + 100);
    }
    ASSERT_EQ(m.count, kMaxZones);
    const int depth = m.undo->depth;
    m.DragWorld(-2990, -2990, -2950, -2950);  // free ground, but the table is full
    EXPECT_EQ(m.count, kMaxZones);
    EXPECT_EQ(m.undo->depth, depth);
}

TEST(MapEditor, ButtonsSelectTypeColourZoomClearAndCancel) {
    MapScript m;
    m.Open();
    m.PassGrace();
    const MapLayout l = ComputeMapLayout(MapScript::kW, MapScript::kH);
    float x, y;
    Mid(l.typeButtons[2], x, y);
    m.ClickAt(x, y);
    EXPECT_EQ(m.state.editType, 2);
    // Choosing a type also selects its default colour; the swatch clicked next replaces only the
    // colour.
    EXPECT_EQ(m.state.editColor, 4);
    Mid(l.swatches[9], x, y);
    m.ClickAt(x, y);
    EXPECT_EQ(m.state.editColor, 9);
    Mid(l.zoomIn, x, y);
    m.ClickAt(x, y);
    EXPECT_FLOAT_EQ(m.state.zoom, 1.35f);
    Mid(l.invY, x, y);
    m.ClickAt(x, y);
    EXPECT_TRUE(m.invY);
    // The zoom is now 1.35; the drag still hits its world points because MoveToWorld builds the
    // view from the current state.
    m.DragWorld(0, 0, 100, 100);
    ASSERT_EQ(m.count, 1);
    Mid(l.clear, x, y);
    m.ClickAt(x, y);
    EXPECT_EQ(m.count, 0);
    Mid(l.cancel, x, y);
    m.MoveTo(x, y);
    m.Press();
    EXPECT_EQ(m.Frame(), MapClose::kCancel);
    EXPECT_FALSE(m.state.open);
}

TEST(MapEditor, DrawListShowsTilesZonesStatusAndCursor) {
    MapScript m;
    m.Open();
    m.PassGrace();
    m.DragWorld(0, 0, 500, 500);
    m.MoveToWorld(250, 250);
    auto list = std::make_unique<DrawList>();
    DrawMapEditor(m.state, m.shared, m.invY, m.zones, m.count, {true, 10, 10}, MapScript::kW, MapScript::kH, *list);
    int tiles = 0, quads = 0;
    bool status = false, zoneName = false;
    for (int i = 0; i < list->count; ++i) {
        const DrawCmd& c = list->cmds[i];
        if (c.kind == DrawKind::kTile) ++tiles;
        if (c.kind == DrawKind::kQuad) ++quads;
        if (c.kind == DrawKind::kText) {
            const std::string t = list->texts[c.textIndex].text;
            status |= t.rfind("D:1 S:0 H:0 | Mode: DANGER (", 0) == 0 && t.find("Zoom:1.0x") != std::string::npos;
            // An exact match, so the status line, which also contains the word, cannot satisfy it.
            zoneName |= t == "DANGER";
        }
    }
    // 12 by 12 map tiles.
    EXPECT_EQ(tiles, 144);
    EXPECT_EQ(quads, 4);
    EXPECT_TRUE(status);
    EXPECT_TRUE(zoneName);
}

}  // namespace
