#include "zones/editors/core/hud_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "memory_ini.h"
#include "zones/editors/core/hud_typing.h"
#include "zones/hud/core/hud_ini_io.h"

namespace {

using namespace mod_zones;

class FakeServices final : public HudEditorServices {
public:
    std::vector<std::string> pictures{"alpha.png", "beta.png", "gamma.png"};
    int resets = -1, rescans = 0;
    void CyclePicture(char (&name)[kHudNameSize], int step, bool) override {
        int i = -1;
        for (int k = 0; k < static_cast<int>(pictures.size()); ++k)
            if (pictures[k] == name) i = k;
        const int n = static_cast<int>(pictures.size());
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        std::snprintf(name, sizeof name, "%s", pictures[i].c_str());
    }
    void Rescan() override { ++rescans; }
    void ResetZoneType(int t) override { resets = t; }
    int PictureCount() override { return static_cast<int>(pictures.size()); }
    int BarPictureCount() override { return 0; }
};

class HudScript {
public:
    static constexpr float kW = 1280, kH = 720;
    HudScript() : list(std::make_unique<DrawList>()) {
        for (int t = 0; t < 3; ++t) {
            cfg[t] = MakeDefaultHudCfg(t);
            ammo[t] = MakeDefaultAmmoHudCfg(cfg[t], t);
        }
        ResetHudEditorState(state);
        state.open = true;
        ResetEditorShared(shared);
    }
    HudEditorModel Model() { return {cfg, ammo, &invY}; }
    HudClose Frame(std::set<int> held = {}) {
        EditorInput in{};
        for (int k : held) in.keys[k] = true;
        in.hostLeft = left;
        in.tickMs = tick += 20;
        list->Clear();
        HudEditorBegin(state, shared, Model(), {&in, kW, kH}, *list);
        return last = HudEditorEnd(state, shared, Model(), {&in, kW, kH}, services, *list);
    }
    void Grace() {
        for (int i = 0; i < kOpenGraceFrames; ++i) Frame();
    }
    void MoveTo(float x, float y) {
        shared.curX = x;
        shared.curY = y;
        shared.curInit = true;
    }
    void ClickAt(float x, float y) {
        MoveTo(x, y);
        left = true;
        Frame();
        left = false;
        Frame();
    }
    void Drag(float x0, float y0, float x1, float y1) {
        MoveTo(x0, y0);
        left = true;
        Frame();
        MoveTo(x1, y1);
        Frame();
        left = false;
        Frame();
    }
    void Type(int key, bool shift = false) {
        std::set<int> held{key};
        if (shift) held.insert(vk::kShift);
        Frame(held);
        Frame();
    }
    bool HasText(const std::string& t) const {
        for (int i = 0; i < list->count; ++i)
            if (list->cmds[i].kind == DrawKind::kText && t == list->texts[list->cmds[i].textIndex].text) return true;
        return false;
    }
    // Centre of the first button-sized rectangle drawn right before a text `label`.
    bool FindButton(const std::string& label, float& x, float& y) const {
        for (int i = 1; i < list->count; ++i) {
            const DrawCmd& c = list->cmds[i];
            if (c.kind != DrawKind::kText || label != list->texts[c.textIndex].text) continue;
            for (int j = i - 1; j >= 0; --j)
                if (list->cmds[j].kind == DrawKind::kRect && list->cmds[j].v[2] - list->cmds[j].v[0] > 12) {
                    x = (list->cmds[j].v[0] + list->cmds[j].v[2]) / 2;
                    y = (list->cmds[j].v[1] + list->cmds[j].v[3]) / 2;
                    return true;
                }
        }
        return false;
    }

    ZoneHudCfg cfg[3];
    ZoneHudCfg ammo[3];
    bool invY = false;
    HudEditorState state;
    EditorShared shared;
    FakeServices services;
    std::unique_ptr<DrawList> list;
    bool left = false;
    std::uint32_t tick = 1000;
    HudClose last = HudClose::kNone;
};

TEST(HudEditor, TabCyclesTheLayersOfTheZoneType) {
    HudScript h;
    h.Grace();
    std::vector<int> danger, safe;
    for (int i = 0; i < 4; ++i) {
        danger.push_back(h.state.selElem);
        h.Frame({vk::kTab});
        h.Frame();
    }
    EXPECT_EQ(danger, (std::vector<int>{0, 1, 2, 3}));
    h.Frame({'2'});
    h.Frame();
    h.state.selElem = 0;
    for (int i = 0; i < 5; ++i) {
        safe.push_back(h.state.selElem);
        h.Frame({vk::kTab});
        h.Frame();
    }
    EXPECT_EQ(safe, (std::vector<int>{0, 1, 4, 2, 3}));
}

TEST(HudEditor, HealerAmmoBarSelectionBecomesTheBarOnDanger) {
    HudScript h;
    h.Grace();
    h.Frame({'3'});
    h.state.selElem = kElemAmmoBar;
    h.Frame({'1'});
    EXPECT_EQ(h.state.zone, 0);
    EXPECT_EQ(h.state.selElem, kElemBar);
}

TEST(HudEditor, DragNearTheCentreSnapsOnlyWithSnapping) {
    for (bool snap : {true, false}) {
        HudScript h;
        h.state.snapOn = snap;
        h.cfg[0].textX = 0.40f;
        h.cfg[0].textY = 0.30f;
        h.Grace();
        h.Drag(0.40f * 1280, 0.30f * 720, 0.497f * 1280, 0.30f * 720 + 40);
        if (snap)
            EXPECT_FLOAT_EQ(h.cfg[0].textX, 0.5f);
        else
            EXPECT_NEAR(h.cfg[0].textX, 0.497f, 1e-4);
        EXPECT_NEAR(h.cfg[0].textY, 0.30f + 40 / 720.0f, 1e-4);
    }
}

TEST(HudEditor, CornerDragGrowsABarOnBothSides) {
    HudScript h;
    h.Grace();
    ZoneHudCfg& c = h.cfg[0];
    c.barOn = 1;
    h.state.selElem = kElemBar;
    const Box b = ElementBox(c, h.ammo[0], kElemBar, 1280, 720);
    const float w0 = c.barW, h0 = c.barH;
    h.Drag(b.x1, b.y1, b.x1 + 64, b.y1 + 18);
    EXPECT_NEAR(c.barW, w0 + 2 * 64 / 1280.0f, 1e-4);
    EXPECT_NEAR(c.barH, std::min(h0 + 2 * 18 / 720.0f, 0.35f), 1e-4);
}

TEST(HudEditor, DeleteHidesTheSelectedPictureWhichStaysSelected) {
    HudScript h;
    h.cfg[0].img[0].on = 1;
    h.state.selElem = kElemImage1;
    h.Grace();
    h.Frame({vk::kDelete});
    EXPECT_EQ(h.cfg[0].img[0].on, 0);
    EXPECT_EQ(h.state.selElem, kElemImage1);
    h.Frame();
    EXPECT_TRUE(h.HasText("IMAGE 1"));
}

TEST(HudEditor, TypingKeepsNinetyFiveCharactersAndEscapeKeepsTheText) {
    EditorInput in{};
    unsigned char prev[256] = {};
    char text[96] = "";
    for (int i = 0; i < 96; ++i) {
        in.keys[int{'A'}] = true;
        ProcessLiveTextTyping(text, in, prev);
        in.keys[int{'A'}] = false;
        ProcessLiveTextTyping(text, in, prev);
    }
    EXPECT_EQ(std::string(text).size(), 95u);
    in.keys[vk::kEscape] = true;
    EXPECT_FALSE(ProcessLiveTextTyping(text, in, prev));
    EXPECT_EQ(std::string(text).size(), 95u);
}

TEST(HudEditor, TypingMapsShiftedKeys) {
    struct Case {
        int key;
        bool shift;
        char out;
    } cases[] = {{'A', true, 'A'}, {'A', false, 'a'}, {'1', true, '!'}, {'0', true, ')'}, {vk::kMinus, true, '_'},
                 {vk::kEquals, true, '+'}, {vk::kSemicolon, false, ':'}, {vk::kSlash, true, '?'}, {vk::kSpace, false, ' '}};
    for (const Case& c : cases) {
        EditorInput in{};
        unsigned char prev[256] = {};
        char text[96] = "";
        in.keys[static_cast<unsigned char>(c.key)] = true;
        in.keys[vk::kShift] = c.shift;
        ProcessLiveTextTyping(text, in, prev);
        EXPECT_EQ(text[0], c.out) << c.key;
        ProcessLiveTextTyping(text, in, prev);  // held: counted once
        EXPECT_EQ(text[1], '\0');
    }
}

// Select a layer, drag it, type a title, step the pictures, save; the saved keys load back into
// the edited configuration.
TEST(HudEditor, ScriptedEditsSaveAndReload) {
    HudScript h;
    h.Grace();
    h.Frame({'2'});
    h.Frame();
    float x, y;
    ASSERT_TRUE(h.FindButton("IMAGE 1", x, y));
    h.ClickAt(x + 40, y);  // select the picture row
    EXPECT_EQ(h.state.selElem, kElemImage1);
    ASSERT_TRUE(h.FindButton("NONE (PICK PNG)", x, y));
    float rx = 0, ry = 0;
    for (int i = 0; i < h.list->count; ++i)  // the picker's ">" button
        if (h.list->cmds[i].kind == DrawKind::kText && std::string(">") == h.list->texts[h.list->cmds[i].textIndex].text) {
            rx = h.list->cmds[i].v[0];
            ry = h.list->cmds[i].v[1] + 8;
            break;
        }
    h.ClickAt(rx, ry);
    h.ClickAt(rx, ry);
    EXPECT_STREQ(h.cfg[1].img[0].name, "beta.png");
    EXPECT_EQ(h.cfg[1].img[0].on, 1);
    const Box pic = ElementBox(h.cfg[1], h.ammo[1], kElemImage1, 1280, 720);
    h.Drag((pic.x0 + pic.x1) / 2, (pic.y0 + pic.y1) / 2, (pic.x0 + pic.x1) / 2 - 100, (pic.y0 + pic.y1) / 2);
    const float movedX = h.cfg[1].img[0].x;
    h.state.selElem = kElemTitle;
    h.Frame();
    ASSERT_TRUE(h.FindButton("EDIT TEXT (CLICK & TYPE)", x, y));
    h.ClickAt(x, y);
    ASSERT_EQ(h.state.textEditField, 1);
    h.Type(vk::kDelete);
    h.Type('G', true);
    h.Type('O');
    h.Type('1', true);
    EXPECT_STREQ(h.cfg[1].title, "Go!");
    EXPECT_EQ(h.Frame({vk::kReturn}), HudClose::kSave);
    EXPECT_FALSE(h.state.open);

    zones_test::MemoryIni ini;
    SaveHudCfg(ini, h.cfg, h.ammo, h.invY);
    ZoneHudCfg loaded[3], loadedAmmo[3];
    LoadHudCfg(ini, loaded, loadedAmmo);
    EXPECT_STREQ(loaded[1].title, "Go!");
    EXPECT_STREQ(loaded[1].img[0].name, "beta.png");
    EXPECT_NEAR(loaded[1].img[0].x, movedX, 1e-3);
}

TEST(HudEditor, RotationStepperReducesIntoTheCircle) {
    HudScript h;
    h.cfg[0].img[0].on = 1;
    h.cfg[0].img[0].rotation = 350;
    h.state.selElem = kElemImage1;
    h.Grace();
    float x = 0, y = 0;
    bool found = false;
    for (int i = 0; i < h.list->count && !found; ++i) {
        const DrawCmd& c = h.list->cmds[i];
        if (c.kind == DrawKind::kText && std::string(h.list->texts[c.textIndex].text).rfind("ROT DEG", 0) == 0) {
            // "+" sits at the row's right end.
            x = 1280 - 10 - 14;
            y = c.v[1] + 2;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    h.ClickAt(x, y);
    EXPECT_FLOAT_EQ(h.cfg[0].img[0].rotation, 5.0f);
}

TEST(HudEditor, HidingPanelsMakesTheWholeWidthCanvas) {
    HudScript h;
    h.Grace();
    h.Frame({'H'});
    const Box c = HudCanvasArea(h.state, 1280, 720);
    EXPECT_FLOAT_EQ(c.x0, 0);
    EXPECT_FLOAT_EQ(c.x1, 1280);
    EXPECT_FALSE(h.HasText("LAYERS (ON/OFF)"));
}

TEST(HudEditor, ResetAndCancelButtons) {
    HudScript h;
    h.Grace();
    float x, y;
    ASSERT_TRUE(h.FindButton("RESET", x, y));
    h.Frame({'3'});
    h.ClickAt(x, y);
    EXPECT_EQ(h.services.resets, 2);
    ASSERT_TRUE(h.FindButton("CANCEL", x, y));
    h.MoveTo(x, y);
    h.left = true;
    EXPECT_EQ(h.Frame(), HudClose::kCancel);
}

}  // namespace
