#include <windows.h>

#include <cstdio>
#include <string>

#include "editors_fixture.h"
#include "hostsim/keys.h"
#include "hostsim/raster_png.h"
#include "hostsim/rwtextures.h"

namespace zoneeditors_host {
namespace {

class HudEditorHostTest : public EditorsHost {
protected:
    void WritePicture(const std::string& name) {
        CreateDirectoryA("modloader", nullptr);
        CreateDirectoryA("modloader\\KIRO(Stable)", nullptr);
        CreateDirectoryA("modloader\\KIRO(Stable)\\Main", nullptr);
        CreateDirectoryA("modloader\\KIRO(Stable)\\Main\\ZonesImg", nullptr);
        hostsim::Canvas c = hostsim::MakeCanvas(8, 8, 0x3080F0FF);
        ASSERT_TRUE(hostsim::WritePng(Scratch().File("modloader\\KIRO(Stable)\\Main\\ZonesImg\\" + name), c));
    }
    void TypeKey(int vk) { TapKey(vk); }
};

// Safe type (key 2): rows TITLE 84, HEALTH BAR 124, AMMO BAR 164, IMAGE 1 204, IMAGE 2 244.
TEST_F(HudEditorHostTest, ScriptedEditsSaveAndReload) {
    WritePicture("a.png");
    WritePicture("b.png");
    WriteIni("[ZONES]\nHS_TXTON=1\nHS_TX=0.3000\nHS_TY=0.3000\nHS_ETXT=Old\n[OBJ_0]\nZONES_ON=1\n");
    LoadEditors();
    loadFromIni("mission.ini");
    setRuntimeActive(1);
    ASSERT_EQ(syncGoalState("mission.ini", 0), 1);
    openHud("mission.ini");
    ASSERT_EQ(isHudOpen(), 1);
    EXPECT_EQ(pollAction(), 0);  // the runtime is stopped
    PassGrace();
    TapKey('2');

    ClickAt(120, 221);    // IMAGE 1 row
    ClickAt(1257, 94);    // picker ">" twice: a.png, b.png
    ClickAt(1257, 94);

    ClickAt(120, 101);    // TITLE row
    MoveCursorTo(384, 216);  // drag the title from its anchor
    SetLeft(true);
    EditorFrame();
    MoveCursorTo(484, 266);
    SetLeft(false);
    EditorFrame();

    ClickAt(1156, 102);   // EDIT TEXT (CLICK & TYPE)
    TypeKey(VK_DELETE);
    hostsim::SetKeyDown(VK_SHIFT, true);
    TypeKey('N');
    hostsim::SetKeyDown(VK_SHIFT, false);
    TypeKey('E');
    TypeKey('W');
    EditorFrame();
    const std::string shot = Screenshot("zones_hud_editor.png");
    std::printf("HUD editor screenshot: %s\n", shot.c_str());
    TapKey(VK_RETURN);    // ends typing, saves and closes
    EXPECT_EQ(isHudOpen(), 0);

    EXPECT_EQ(ReadKey("HS_ETXT"), "New");
    EXPECT_EQ(ReadKey("HS_IMG"), "b.png");
    EXPECT_EQ(ReadKey("HS_IMGON"), "1");
    EXPECT_NEAR(std::stof(ReadKey("HS_TX")), 484.0f / 1280, 0.002);
    EXPECT_NEAR(std::stof(ReadKey("HS_TY")), 266.0f / 720, 0.002);

    // Reload: opening loads the saved configuration, saving it again changes nothing.
    const std::string tx = ReadKey("HS_TX");
    openHud("mission.ini");
    PassGrace();
    TapKey(VK_RETURN);
    EXPECT_EQ(ReadKey("HS_ETXT"), "New");
    EXPECT_EQ(ReadKey("HS_IMG"), "b.png");
    EXPECT_EQ(ReadKey("HS_TX"), tx);

    reset();
    EXPECT_EQ(hostsim::LiveTextures(), 0);
}

TEST_F(HudEditorHostTest, CancelRevertsAndResetCloses) {
    WriteIni("[ZONES]\nHD_TXTON=1\nHD_ETXT=Keep\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    ClickAt(1156, 102);  // danger: "EDIT TEXT" half of the pair
    TypeKey(VK_DELETE);
    TypeKey('X');
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(isHudOpen(), 1);
    ClickAt(1256 - 98 - 4 - 34, 24);  // CANCEL
    EXPECT_EQ(isHudOpen(), 0);
    openHud("mission.ini");
    PassGrace();
    reset();
    EXPECT_EQ(isHudOpen(), 0);
    EXPECT_EQ(ReadKey("HD_ETXT"), "Keep");
}

}  // namespace
}  // namespace zoneeditors_host
