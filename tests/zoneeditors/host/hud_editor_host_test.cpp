#include <windows.h>

#include <cstdio>
#include <string>

#include "editors_fixture.h"
#include "hostsim/keys.h"
#include "hostsim/raster_png.h"
#include "hostsim/realtime.h"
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

    // An opaque grey picture with a transparent hole (inclusive pixel rectangle) at a path of the
    // game folder, creating its folders.
    void WriteHoledPicture(const std::string& path, int w, int h, int hx0, int hy0, int hx1, int hy1) {
        for (std::size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1))
            CreateDirectoryA(Scratch().File(path.substr(0, cut)).c_str(), nullptr);
        hostsim::Canvas c = hostsim::MakeCanvas(w, h, 0x708090FF);
        for (int y = hy0; y <= hy1; ++y)
            for (int x = hx0; x <= hx1; ++x) c.rgba[(std::size_t(y) * w + x) * 4 + 3] = 0;
        ASSERT_TRUE(hostsim::WritePng(Scratch().File(path), c));
    }
    // One editor frame whose sprites alone are recorded.
    void SpriteFrame() {
        hostsim::TexRec().sprites.clear();
        EditorFrame();
    }
    // Sprites of this frame drawn with a texture of the given size.
    int SpritesOfSize(int w, int h) const {
        int n = 0;
        for (const hostsim::SpriteDraw& sp : hostsim::TexRec().sprites) {
            const hostsim::TexturePixels px = hostsim::PixelsOf(sp.texture);
            n += px.width == w && px.height == h;
        }
        return n;
    }
    // Flat panel backgrounds of this frame.
    int PanelFills() const {
        int n = 0;
        for (const hostsim::RectDraw& r : hostsim::Rec().rects)
            n += r.color.r == 18 && r.color.g == 24 && r.color.b == 34 && r.color.a == 240;
        return n;
    }
    // Clicks the button whose label this frame printed (labels sit 7.5 above the centre).
    void ClickLabel(const std::string& label) {
        for (const hostsim::TextDraw& t : hostsim::Rec().texts)
            if (t.text == label) {
                const float x = t.x, y = t.y + 7.5f;
                ClickAt(x, y);
                return;
            }
        ADD_FAILURE() << "no label " << label;
    }
    const hostsim::TextDraw* Label(const std::string& label) const {
        for (const hostsim::TextDraw& t : hostsim::Rec().texts)
            if (t.text == label) return &t;
        return nullptr;
    }
};

constexpr const char* kPanelPicture = "modloader\\KIRO(Stable)\\Main\\Picture\\zonetexture.png";
constexpr const char* kBarFrame = "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars\\frame.png";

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
    // The caret after the typed title blinks every 420 ms of real time; the next frame opens a
    // phase that shows it.
    hostsim::AdvanceRealTimeMs(840 - hostsim::RealTimeMs() % 840);
    EditorFrame();
    ASSERT_NE(Label("New|"), nullptr);
    const std::string shot = Screenshot("zones_hud_editor.png");
    std::printf("HUD editor screenshot: %s\n", shot.c_str());
    hostsim::AdvanceRealTimeMs(420);
    EditorFrame();
    EXPECT_NE(Label("New "), nullptr);
    EXPECT_EQ(Label("New|"), nullptr);
    TapKey(VK_RETURN);    // ends typing only
    EXPECT_EQ(isHudOpen(), 1);
    EditorFrame();
    EXPECT_NE(Label("New"), nullptr);  // no caret once typing has ended
    EXPECT_EQ(Label("New|"), nullptr);
    EXPECT_EQ(Label("New "), nullptr);
    TapKey(VK_RETURN);    // saves and closes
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

    // No panel picture here: after the reset nothing is held (the panel picture alone would stay
    // until the module stops, see PanelPictureFromThePictureFolderIsDrawnAsSprites).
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

// The panel picture stretches over the four panels through the sprite routine, white with the
// panel alpha; it is held until the module stops, not released by a reset.
TEST_F(HudEditorHostTest, PanelPictureFromThePictureFolderIsDrawnAsSprites) {
    WriteHoledPicture(kPanelPicture, 64, 32, 0, 0, -1, -1);
    WriteIni("[ZONES]\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    SpriteFrame();
    ASSERT_EQ(SpritesOfSize(64, 32), 4);
    EXPECT_EQ(PanelFills(), 0);
    const hostsim::SpriteDraw& top = hostsim::TexRec().sprites.front();
    EXPECT_FLOAT_EQ(top.rect.x1, 0);
    EXPECT_FLOAT_EQ(top.rect.y2, 0);
    EXPECT_FLOAT_EQ(top.rect.x2, 1280);
    EXPECT_FLOAT_EQ(top.rect.y1, 48);
    EXPECT_EQ(top.color.r, 255);
    EXPECT_EQ(top.color.b, 255);
    EXPECT_EQ(top.color.a, 240);
    const int created = hostsim::TexRec().texturesCreated;
    TapKey(VK_RETURN);
    openHud("mission.ini");  // reopening keeps the held texture
    PassGrace();
    SpriteFrame();
    EXPECT_EQ(SpritesOfSize(64, 32), 4);
    EXPECT_EQ(hostsim::TexRec().texturesCreated, created);
    reset();
    EXPECT_EQ(isHudOpen(), 0);
    EXPECT_EQ(hostsim::LiveTextures(), 1);  // only the panel picture, until the module stops
    Unload();
    EXPECT_EQ(hostsim::LiveTextures(), 0);
}

TEST_F(HudEditorHostTest, PanelPictureFallsBackToTheSecondFolder) {
    WriteHoledPicture("KIRO(Stable)\\Main\\Picture\\zonetexture.png", 40, 20, 0, 0, -1, -1);
    WriteIni("[ZONES]\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    SpriteFrame();
    EXPECT_EQ(SpritesOfSize(64, 32), 4);  // 40 x 20 stored as 64 x 32
}

// Without a panel picture the panels are flat; a picture that appears meanwhile is only picked up
// when the editor is opened again.
TEST_F(HudEditorHostTest, MissingPanelPictureIsFlatAndTriedAgainOnlyAtTheNextOpening) {
    WriteIni("[ZONES]\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    SpriteFrame();
    EXPECT_EQ(PanelFills(), 4);
    EXPECT_EQ(SpritesOfSize(64, 32), 0);
    WriteHoledPicture(kPanelPicture, 64, 32, 0, 0, -1, -1);
    SpriteFrame();
    SpriteFrame();
    EXPECT_EQ(PanelFills(), 4);
    EXPECT_EQ(hostsim::TexRec().texturesCreated, 0);
    ClickAt(1256 - 98 - 4 - 34, 24);  // CANCEL
    ASSERT_EQ(isHudOpen(), 0);
    openHud("mission.ini");
    PassGrace();
    SpriteFrame();
    EXPECT_EQ(SpritesOfSize(64, 32), 4);
    EXPECT_EQ(PanelFills(), 0);
}

// Style 9 on the danger bar: the bar picture chosen with the picker fits the fill area to its
// transparent hole, a corner of the fill area is dragged, and the save holds the area.
TEST_F(HudEditorHostTest, CustomPictureBarFillAreaIsFittedDraggedAndSaved) {
    WriteHoledPicture(kBarFrame, 64, 16, 8, 4, 55, 11);  // fits 0.125, 0.25, 0.875, 0.75
    WriteIni("[ZONES]\nHD_TXTON=0\nHD_BARON=1\nHD_BSTY=9\nHD_BH=0.1000\nHD_BCAVS=0\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    ClickAt(120, 141);  // PROGRESS BAR row
    EditorFrame();
    ASSERT_NE(Label("PNG: NONE"), nullptr);
    const hostsim::TextDraw* field = Label("PNG: NONE");
    ClickAt(1258, field->y + 7.5f);  // the picker's ">"
    EditorFrame();
    ASSERT_NE(Label("PNG: frame.png"), nullptr);
    ClickLabel("EDIT FILL AREA");
    SpriteFrame();
    ASSERT_NE(Label("EDIT FILL: ON*"), nullptr);
    // Bar 332.8 x 72 at (473.6, 90); the fill area from (515.2, 108) to (764.8, 144).
    const hostsim::TextDraw* start = Label("0%");
    const hostsim::TextDraw* end = Label("100%");
    ASSERT_TRUE(start && end);
    EXPECT_NEAR(start->x, 515.2f, 0.01f);
    EXPECT_NEAR(end->x, 764.8f, 0.01f);
    EXPECT_NEAR(start->y, 108 - 18, 0.01f);
    const std::string shot = Screenshot("zones_hud_editor_fill.png");
    std::printf("HUD editor fill-area screenshot: %s\n", shot.c_str());

    MoveCursorTo(764.8f, 144);  // bottom-right corner of the fill area
    SetLeft(true);
    EditorFrame();
    MoveCursorTo(784.8f, 153);
    SetLeft(false);
    EditorFrame();
    TapKey(VK_RETURN);
    ASSERT_EQ(isHudOpen(), 0);
    EXPECT_EQ(ReadKey("HD_BBG"), "frame.png");
    EXPECT_EQ(ReadKey("HD_BCX1"), "0.1250");
    EXPECT_EQ(ReadKey("HD_BCY1"), "0.2500");
    EXPECT_NEAR(std::stof(ReadKey("HD_BCX2")), 0.875f + 20 / 332.8f, 0.005);
    EXPECT_NEAR(std::stof(ReadKey("HD_BCY2")), 0.75f + 9 / 72.0f, 0.02);
}

// FIT NATIVE RATIO: the picture's width for its height at the file's 3 : 1.
TEST_F(HudEditorHostTest, FitNativeRatioUsesThePictureFileSize) {
    WriteHoledPicture("modloader\\KIRO(Stable)\\Main\\ZonesImg\\wide.png", 300, 100, 0, 0, -1, -1);
    WriteIni("[ZONES]\nHD_IMG=wide.png\nHD_IMGON=1\nHD_IH=0.1600\nHD_IW=0.5000\n");
    LoadEditors();
    openHud("mission.ini");
    PassGrace();
    ClickAt(120, 181);  // IMAGE 1 row
    EditorFrame();
    ClickLabel("FIT NATIVE RATIO");
    TapKey(VK_RETURN);
    ASSERT_EQ(isHudOpen(), 0);
    EXPECT_NEAR(std::stof(ReadKey("HD_IW")), 720 * 0.16f * 3 / 1280, 0.0002);
}

}  // namespace
}  // namespace zoneeditors_host
