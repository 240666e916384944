/*
 * Runs the HUD editor without a window: scripted keys and mouse states go in frame by frame, and
 * the tests check the edited configurations, the editor state and the recorded draw commands.
 * HudScript owns the configurations, state and draw list and passes them through HudEditorBegin
 * and then HudEditorEnd on each frame, while FakeServices answers for pictures, file sizes and
 * resets. Buttons are located by their text in the draw list of the latest frame, so after a
 * change of state a frame has to run before a newly shown button can be found. The two typing
 * tests skip the script and call ProcessLiveTextTyping directly.
 */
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

// Answers from plain fields that a test can set, and records the calls that a test wants to count.
class FakeServices final : public HudEditorServices {
public:
    std::vector<std::string> pictures{"alpha.png", "beta.png", "gamma.png"};
    // Zone type 0 is a valid argument, so -1 stands for no reset yet.
    int resets = -1, rescans = 0;
    // A name that isn't in the list, such as an empty one, starts at the first picture going
    // forward and at the last going back. Otherwise the index wraps: with three pictures, (2 + 1 +
    // 3) % 3 = 0 and (0 - 1 + 3) % 3 = 2. The list must not be empty.
    void CyclePicture(char (&name)[kHudNameSize], int step, bool) override {
        int i = -1;
        for (int k = 0; k < static_cast<int>(pictures.size()); ++k)
            if (pictures[k] == name) i = k;
        const int n = static_cast<int>(pictures.size());
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        // The parameter is a reference to the array, so sizeof gives its full size and a long name
        // is cut to fit.
        std::snprintf(name, sizeof name, "%s", pictures[i].c_str());
    }
    void Rescan() override { ++rescans; }
    void ResetZoneType(int t) override { resets = t; }
    int PictureCount() override { return static_cast<int>(pictures.size()); }
    int BarPictureCount() override { return 0; }
    // The bar picture "loads" as `shape`; file sizes are known once `fileWidth` is set.
    BarPictureShape shape{};
    // Holds the slot of each refit in call order, so a test sees both which bar was fitted and how
    // often.
    std::vector<int> refitSlots;
    int fileWidth = 0, fileHeight = 0;
    void RefitFillArea(int barSlot, ZoneHudCfg& bar) override {
        refitSlots.push_back(barSlot);
        // The real fit runs on the canned shape, which lets the tests check actual fill fractions.
        FitFillAreaToShape(shape, bar);
    }
    bool BarPictureFileSize(int, const char* name, int& w, int& h) override { return Size(name, w, h); }
    bool PictureFileSize(int, int, const char* name, int& w, int& h) override { return Size(name, w, h); }
    bool Size(const char* name, int& w, int& h) const {
        // An unknown size is reported by returning false, with w and h left as they were.
        if (!name[0] || fileWidth <= 0) return false;
        w = fileWidth;
        h = fileHeight;
        return true;
    }
};

// One editor session on a 1280 x 720 screen. Tests may change its public fields between frames to
// reach a situation without clicking their way there.
class HudScript {
public:
    static constexpr float kW = 1280, kH = 720;
    HudScript() : list(std::make_unique<DrawList>()) {
        for (int t = 0; t < 3; ++t) {
            cfg[t] = MakeDefaultHudCfg(t);
            // The ammo defaults are derived from the zone's main configuration, so that one has to
            // be filled first.
            ammo[t] = MakeDefaultAmmoHudCfg(cfg[t], t);
        }
        ResetHudEditorState(state);
        state.open = true;
        ResetEditorShared(shared);
    }
    // Hands the editor the script's own data, so edits show up directly in cfg and ammo.
    HudEditorModel Model() { return {cfg, ammo, &invY}; }
    // Only the listed keys are down in this frame. A following Frame() without keys releases them,
    // which is what makes the next press of the same key a new one.
    HudClose Frame(std::set<int> held = {}) {
        EditorInput in{};
        for (int k : held) in.keys[k] = true;
        in.hostLeft = left;
        // Time advances 20 ms per frame, so runs are repeatable and don't depend on the real
        // clock.
        in.tickMs = tick += 20;
        // Commands of the previous frame must go, or the text searches would find buttons that are
        // no longer shown.
        list->Clear();
        HudEditorBegin(state, shared, Model(), {&in, kW, kH}, *list);
        return last = HudEditorEnd(state, shared, Model(), {&in, kW, kH}, services, *list);
    }
    void Grace() {
        for (int i = 0; i < kOpenGraceFrames; ++i) Frame();
    }
    // Frame fills in only keys, button and time, so the cursor position is written straight into
    // the shared state.
    void MoveTo(float x, float y) {
        shared.curX = x;
        shared.curY = y;
        shared.curInit = true;
    }
    // The press and the release each get a frame. The draw list left behind comes from the release
    // frame and so already shows the effect of the click.
    void ClickAt(float x, float y) {
        MoveTo(x, y);
        left = true;
        Frame();
        left = false;
        Frame();
    }
    // The first frame grabs at the start point, the second carries the whole distance in one step,
    // and the third releases without moving further.
    void Drag(float x0, float y0, float x1, float y1) {
        MoveTo(x0, y0);
        left = true;
        Frame();
        MoveTo(x1, y1);
        Frame();
        left = false;
        Frame();
    }
    // The release frame lets the same key be typed twice in a row.
    void Type(int key, bool shift = false) {
        std::set<int> held{key};
        if (shift) held.insert(vk::kShift);
        Frame(held);
        Frame();
    }
    // Returns the first exact match. The pointer refers into the draw list, so it must not be used
    // after the next Frame.
    const DrawCmd* TextCmd(const std::string& t) const {
        for (int i = 0; i < list->count; ++i)
            if (list->cmds[i].kind == DrawKind::kText && t == list->texts[list->cmds[i].textIndex].text)
                return &list->cmds[i];
        return nullptr;
    }
    // Where to click the arrow button ("<" or ">") of the picker or cycler whose field is `field`.
    bool FindArrow(const std::string& field, const char* arrow, float& x, float& y) const {
        // Finds the field's text, then walks back to the nearest matching arrow, which works
        // because both arrows are drawn before the field. If the field is missing, at stays -1,
        // the second loop never runs and the result is false.
        int at = -1;
        for (int i = 0; i < list->count && at < 0; ++i)
            if (list->cmds[i].kind == DrawKind::kText && field == list->texts[list->cmds[i].textIndex].text) at = i;
        for (int j = at - 1; j >= 0; --j) {
            const DrawCmd& c = list->cmds[j];
            if (c.kind == DrawKind::kText && std::string(arrow) == list->texts[c.textIndex].text) {
                x = c.v[0];
                // Aims 8 pixels below the y position of the arrow's text.
                y = c.v[1] + 8;
                return true;
            }
        }
        return false;
    }
    bool HasText(const std::string& t) const {
        for (int i = 0; i < list->count; ++i)
            if (list->cmds[i].kind == DrawKind::kText && t == list->texts[list->cmds[i].textIndex].text) return true;
        return false;
    }
    // Centre of the first button-sized rectangle drawn right before a text `label`.
    bool FindButton(const std::string& label, float& x, float& y) const {
        // Starts at 1 because a label needs a command before it. Rectangles up to 12 pixels wide
        // are passed over, which leaves out thin lines and small boxes. A label without a fitting
        // rectangle doesn't end the search.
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

    // Indexed by zone type, like ammo below; the keys '1' to '3' select the indices 0 to 2.
    ZoneHudCfg cfg[3];
    ZoneHudCfg ammo[3];
    bool invY = false;
    HudEditorState state;
    EditorShared shared;
    FakeServices services;
    std::unique_ptr<DrawList> list;
    // Stays as set across frames until a test or helper changes it.
    bool left = false;
    std::uint32_t tick = 1000;
    HudClose last = HudClose::kNone;
};

// The selection is noted before each Tab. Types with an ammo bar visit layer 4 between 1 and 2, so
// the tab order is not the numeric order.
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
    // Starts again from layer 0, whatever the first loop and the change of type left selected.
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
    // Selected only after the switch to a type that has an ammo bar; the danger type has no such
    // layer, so the selection must fall back to the main bar.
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
        // The drop point is 636.16 pixels, less than 4 from the centre at 640, so snapping pulls
        // textX to 0.5. Vertically the text goes from 216 to 256, far from the centre, and must
        // follow the cursor in both runs.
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
    // The bar keeps its centre, so each pixel the corner moves counts twice: 64 pixels add 128 /
    // 1280 = 0.1 to the width. The height gains 36 / 720 = 0.05 but stops at 0.35.
    EXPECT_NEAR(c.barW, w0 + 2 * 64 / 1280.0f, 1e-4);
    EXPECT_NEAR(c.barH, std::min(h0 + 2 * 18 / 720.0f, 0.35f), 1e-4);
}

TEST(HudEditor, DeleteHidesTheSelectedPictureWhichStaysSelected) {
    HudScript h;
    h.cfg[0].img[0].on = 1;
    h.state.selElem = kElemImage1;
    h.Grace();
    // Delete acts on selElem and clears the picture's on flag in the very frame the key goes down.
    h.Frame({vk::kDelete});
    EXPECT_EQ(h.cfg[0].img[0].on, 0);
    EXPECT_EQ(h.state.selElem, kElemImage1);
    h.Frame();
    EXPECT_TRUE(h.HasText("IMAGE 1 (PNG)"));
}

TEST(HudEditor, LeftPanelRowsShowTheLayerNamesAndTheHelpLineTheShortOnes) {
    struct Case {
        char typeKey;
        std::vector<std::string> rows;
        std::string help;
    };
    const Case cases[] = {
        {'1', {"TEXT", "PROGRESS BAR", "IMAGE 1 (PNG)", "IMAGE 2 (PNG)"}, "Layer: BAR |"},
        {'2', {"TITLE", "HEALTH BAR", "AMMO BAR", "IMAGE 1", "IMAGE 2"}, "Layer: HEALTH BAR |"},
        {'3', {"TITLE", "HEALTH BAR", "AMMO BAR", "IMAGE 1", "IMAGE 2"}, "Layer: HEALTH BAR |"},
    };
    for (const Case& c : cases) {
        HudScript h;
        h.Grace();
        h.Frame({c.typeKey});
        // Set after the type key and followed by another frame, so the help line is drawn for this
        // selection.
        h.state.selElem = kElemBar;
        h.Frame();
        for (const std::string& row : c.rows) EXPECT_TRUE(h.HasText(row)) << c.typeKey << ": " << row;
        EXPECT_EQ(h.HasText("AMMO BAR"), c.typeKey != '1');
        // More text follows on the help line, so only its beginning is compared: rfind(text, 0) ==
        // 0 holds when the string starts with that text.
        bool help = false;
        for (const auto& cmd : h.list->cmds)
            if (cmd.kind == DrawKind::kText && std::string(h.list->texts[cmd.textIndex].text).rfind(c.help, 0) == 0)
                help = true;
        EXPECT_TRUE(help) << c.typeKey << ": " << c.help;
    }
}

TEST(HudEditor, TypingKeepsNinetyFiveCharactersAndEscapeKeepsTheText) {
    EditorInput in{};
    // Carries the key states from one call to the next, which is how a new press is told from a
    // held key.
    unsigned char prev[256] = {};
    char text[96] = "";
    // One press more than fits: the array of 96 holds 95 characters and the terminator, so the
    // last press must be dropped. The second call in each round sees the key released; without it
    // only the first press would count.
    for (int i = 0; i < 96; ++i) {
        in.keys[int{'A'}] = true;
        ProcessLiveTextTyping(text, in, prev);
        in.keys[int{'A'}] = false;
        ProcessLiveTextTyping(text, in, prev);
    }
    EXPECT_EQ(std::string(text).size(), 95u);
    in.keys[vk::kEscape] = true;
    // False means typing has ended; the text typed so far is kept.
    EXPECT_FALSE(ProcessLiveTextTyping(text, in, prev));
    EXPECT_EQ(std::string(text).size(), 95u);
}

TEST(HudEditor, TypingMapsShiftedKeys) {
    // Shift picks the capital or the symbol above a digit. The semicolon key is expected to give
    // ':' even without Shift.
    struct Case {
        int key;
        bool shift;
        char out;
    } cases[] = {{'A', true, 'A'}, {'A', false, 'a'}, {'1', true, '!'}, {'0', true, ')'}, {vk::kMinus, true, '_'},
                 {vk::kEquals, true, '+'}, {vk::kSemicolon, false, ':'}, {vk::kSlash, true, '?'}, {vk::kSpace, false, ' '}};
    for (const Case& c : cases) {
        EditorInput in{};
        // A cleared history for each case makes its key count as newly pressed.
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
    // The coordinates were copied out of the draw list, so they survive the redraw between the
    // clicks. From no picture, the first click picks alpha.png and the second beta.png.
    h.ClickAt(rx, ry);
    h.ClickAt(rx, ry);
    EXPECT_STREQ(h.cfg[1].img[0].name, "beta.png");
    EXPECT_EQ(h.cfg[1].img[0].on, 1);
    const Box pic = ElementBox(h.cfg[1], h.ammo[1], kElemImage1, 1280, 720);
    h.Drag((pic.x0 + pic.x1) / 2, (pic.y0 + pic.y1) / 2, (pic.x0 + pic.x1) / 2 - 100, (pic.y0 + pic.y1) / 2);
    // Kept for comparison after the reload, where a difference of 0.001 is allowed.
    const float movedX = h.cfg[1].img[0].x;
    h.state.selElem = kElemTitle;
    // Draws the inspector for the title, so its button can be found.
    h.Frame();
    ASSERT_TRUE(h.FindButton("EDIT TEXT (CLICK & TYPE)", x, y));
    h.ClickAt(x, y);
    ASSERT_EQ(h.state.textEditField, 1);
    // The title must be empty after this key, or the exact match with "Go!" fails.
    h.Type(vk::kDelete);
    h.Type('G', true);
    h.Type('O');
    h.Type('1', true);
    EXPECT_STREQ(h.cfg[1].title, "Go!");
    EXPECT_EQ(h.Frame({vk::kReturn}), HudClose::kNone);  // Enter ends typing only
    EXPECT_EQ(h.state.textEditField, kTypingNone);
    EXPECT_TRUE(h.state.open);
    // Releases Enter. Without this frame the next one would continue the press that ended typing
    // instead of starting the press that saves.
    h.Frame();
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
    // One step adds 15 degrees: 350 + 15 = 365, which must come out as 5.
    h.cfg[0].img[0].rotation = 350;
    h.state.selElem = kElemImage1;
    h.Grace();
    float x = 0, y = 0;
    bool found = false;
    // The row's text goes on after the label, so it is found by its beginning.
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
    // The position was found under another zone type; the button has to be in the same place for
    // this one. The reset receives the index 2 for key '3'.
    h.ClickAt(x, y);
    EXPECT_EQ(h.services.resets, 2);
    ASSERT_TRUE(h.FindButton("CANCEL", x, y));
    h.MoveTo(x, y);
    h.left = true;
    // Cancel is reported on the press itself, so a single frame is run here; ClickAt would go on
    // to a release frame and overwrite the result.
    EXPECT_EQ(h.Frame(), HudClose::kCancel);
}

// Style 9 on the main bar: pick a bar picture (the fill area fits its hole), edit the fill area
// with its handles and the arrows, fit again.
TEST(HudEditor, CustomPictureBarFillAreaSession) {
    HudScript h;
    ZoneHudCfg& c = h.cfg[0];
    c.barStyle = kStyleCustomPng;
    c.barH = 0.1f;  // 72 pixels: the fill area's handles lie apart
    h.state.selElem = kElemBar;
    h.services.shape = {64, 16, 300, 75, {400, 8, 4, 55, 11}};
    h.Grace();
    float x, y;
    ASSERT_TRUE(h.FindButton("EDIT FILL AREA", x, y));
    h.ClickAt(x, y);  // no picture yet: nothing to edit
    EXPECT_FALSE(h.state.editFillArea);
    ASSERT_TRUE(h.FindArrow("PNG: NONE", ">", x, y));
    h.ClickAt(x, y);
    EXPECT_STREQ(c.barImage, "alpha.png");
    // Picking a picture triggers exactly one refit, for slot 0, the main bar of zone type 0. The
    // fractions below are 8/64, 4/16, 56/64 and 12/16 from the canned shape.
    EXPECT_EQ(h.services.refitSlots, std::vector<int>{0});
    EXPECT_FLOAT_EQ(c.fillX1, 0.125f);
    EXPECT_FLOAT_EQ(c.fillY1, 0.25f);
    EXPECT_FLOAT_EQ(c.fillX2, 0.875f);
    EXPECT_FLOAT_EQ(c.fillY2, 0.75f);
    EXPECT_TRUE(h.HasText("PNG: alpha.png"));

    ASSERT_TRUE(h.FindButton("EDIT FILL AREA", x, y));
    h.ClickAt(x, y);
    EXPECT_TRUE(h.state.editFillArea);
    EXPECT_TRUE(h.HasText("EDIT FILL: ON*"));
    const DrawCmd* start = h.TextCmd("0%");
    const DrawCmd* end = h.TextCmd("100%");
    ASSERT_TRUE(start && end);
    // The bar measures 0.26 * 1280 = 332.8 by 0.1 * 720 = 72 pixels, and the fill area is a part
    // of that box. With the default direction, 0% stands at its left edge and 100% at its right,
    // 18 pixels above it.
    const Box area = FillAreaBox(c, 1280, 720);
    EXPECT_FLOAT_EQ(start->v[0], area.x0);
    EXPECT_FLOAT_EQ(end->v[0], area.x1);
    EXPECT_FLOAT_EQ(start->v[1], area.y0 - 18);

    // Bottom-right corner: 20 pixels right, 9 down, in fractions of the 332.8 x 72 bar.
    h.Drag(area.x1, area.y1, area.x1 + 20, area.y1 + 9);
    // 20 / 332.8 adds about 0.0601, and 9 / 72 adds 0.125, so the corner ends near 0.9351 and
    // 0.875, inside the picture.
    EXPECT_NEAR(c.fillX2, 0.875f + 20 / 332.8f, 1e-5);
    EXPECT_NEAR(c.fillY2, 0.75f + 9 / 72.0f, 1e-5);
    EXPECT_FLOAT_EQ(c.fillX1, 0.125f);
    EXPECT_FLOAT_EQ(c.barW, 0.26f);  // the bar itself stays

    // Inside: move; then the arrows move the area 1 (5 with Shift) bar pixels, the bar stays put.
    const Box moved = FillAreaBox(c, 1280, 720);
    h.Drag((moved.x0 + moved.x1) / 2, (moved.y0 + moved.y1) / 2, (moved.x0 + moved.x1) / 2 - 10,
           (moved.y0 + moved.y1) / 2);
    EXPECT_NEAR(c.fillX1, 0.125f - 10 / 332.8f, 1e-5);
    const float x1 = c.fillX1, barX = c.barX;
    h.Frame({vk::kRight});
    EXPECT_NEAR(c.fillX1, x1 + 1 / 332.8f, 1e-5);
    h.Frame({vk::kRight, vk::kShift});
    // The total is 1 + 5 pixels. Right stays held from the frame before, and the area must still
    // move in this one.
    EXPECT_NEAR(c.fillX1, x1 + 6 / 332.8f, 1e-5);
    EXPECT_FLOAT_EQ(c.barX, barX);

    ASSERT_TRUE(h.FindButton("AUTO FIT", x, y));
    h.ClickAt(x, y);
    // The second entry shows that the button asked for a fresh fit, which takes back the drags and
    // nudges.
    EXPECT_EQ(h.services.refitSlots, (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(c.fillX1, 0.125f);
    EXPECT_FLOAT_EQ(c.fillX2, 0.875f);
}

TEST(HudEditor, FillAreaLabelsFollowTheDirection) {
    struct Case {
        int dir;
        bool horizontal;
        bool startFirst;  // "0%" left of (or above) "100%"
    } const cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {3, false, true}};
    // Directions 0 and 1 fill to the right and to the left, 2 upwards and 3 downwards, so "0%"
    // comes first on its axis for 0 and 3 only.
    for (const Case& k : cases) {
        HudScript h;
        ZoneHudCfg& c = h.cfg[0];
        c.barStyle = kStyleCustomPng;
        std::snprintf(c.barImage, sizeof c.barImage, "frame.png");
        c.barDir = k.dir;
        h.state.selElem = kElemBar;
        h.state.editFillArea = true;
        h.Grace();
        const DrawCmd* start = h.TextCmd("0%");
        const DrawCmd* end = h.TextCmd("100%");
        ASSERT_TRUE(start && end) << k.dir;
        // Picks x or y of the text position. The labels must differ along the fill axis and agree
        // exactly on the other one.
        const int axis = k.horizontal ? 0 : 1;
        EXPECT_EQ(start->v[axis] < end->v[axis], k.startFirst) << k.dir;
        EXPECT_EQ(start->v[1 - axis], end->v[1 - axis]) << k.dir;
    }
}

TEST(HudEditor, AmmoBarPictureFitsItsOwnBarSlot) {
    HudScript h;
    h.ammo[1].barStyle = kStyleCustomPng;
    h.Grace();
    h.Frame({'2'});
    h.state.selElem = kElemAmmoBar;
    h.Frame();
    float x, y;
    ASSERT_TRUE(h.FindArrow("PNG: NONE", ">", x, y));
    h.ClickAt(x, y);
    EXPECT_STREQ(h.ammo[1].barImage, "alpha.png");
    // The main bar of the same zone type must stay without a picture, which shows that the picker
    // wrote to the ammo configuration.
    EXPECT_STREQ(h.cfg[1].barImage, "");
    EXPECT_EQ(h.services.refitSlots, std::vector<int>{4});
    // Fill 5: the fill picture's picker replaces the colour rows.
    h.ammo[1].fillPattern = kPatternCustomFill;
    h.Frame();
    EXPECT_TRUE(h.HasText("FILLPNG: NONE"));
    EXPECT_FALSE(h.HasText("COLOR 1"));
    ASSERT_TRUE(h.FindArrow("FILLPNG: NONE", "<", x, y));
    // Stepping back from an empty name lands on the last picture, gamma.png.
    h.ClickAt(x, y);
    EXPECT_STREQ(h.ammo[1].barFillImage, "gamma.png");
}

TEST(HudEditor, RatioFitsWaitForTheFileSize) {
    HudScript h;
    ZoneHudCfg& c = h.cfg[0];
    c.barStyle = kStyleCustomPng;
    std::snprintf(c.barImage, sizeof c.barImage, "frame.png");
    h.state.selElem = kElemBar;
    h.state.inspTab = 1;
    h.Grace();
    float x, y;
    ASSERT_TRUE(h.FindButton("FIT RATIO", x, y));
    EXPECT_FALSE(h.HasText("BORDER PX: 2"));
    h.ClickAt(x, y);
    // fileWidth is still 0, so the size is unknown and the click must leave the height at its
    // default.
    EXPECT_FLOAT_EQ(c.barH, 0.022f);
    h.services.fileWidth = 256;
    h.services.fileHeight = 64;
    h.ClickAt(x, y);
    EXPECT_NEAR(c.barH, 1280 * 0.26f / 4 / 720, 1e-6);

    HudImgSlot& img = c.img[0];
    img.on = 1;
    std::snprintf(img.name, sizeof img.name, "beta.png");
    h.state.selElem = kElemImage1;
    // Makes the size unknown again, so the first click on the picture's fit must also change
    // nothing.
    h.services.fileWidth = 0;
    h.Frame();
    ASSERT_TRUE(h.FindButton("FIT NATIVE RATIO", x, y));
    h.ClickAt(x, y);
    EXPECT_FLOAT_EQ(img.w, 0.16f);
    h.services.fileWidth = 300;
    h.services.fileHeight = 100;
    h.ClickAt(x, y);
    EXPECT_NEAR(img.w, 720 * 0.16f * 3 / 1280, 1e-6);
}

TEST(HudEditor, PanelBackgroundsAreDrawnAsPanelCommands) {
    HudScript h;
    h.Grace();
    const auto panels = [&] {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (int i = 0; i < h.list->count; ++i) n += h.list->cmds[i].kind == DrawKind::kPanelBg;
        return n;
    };
    EXPECT_EQ(panels(), 4);  // top bar, left panel, right panel, help bar
    h.Frame({'H'});
    h.Frame();
    // Two of the four backgrounds go away with H, in line with the canvas then reaching across the
    // full width.
    EXPECT_EQ(panels(), 2);
}

}  // namespace
