/*
 * Builds the settings column for the selected HUD element and writes each change straight into the
 * zone type's configuration. The entry function sets up one HudStack and hands it to the title,
 * picture or bar page, which calls the widgets from top to bottom. Each widget draws itself,
 * handles its click and moves the column down, so the order of calls is the layout and a skipped
 * control leaves no gap. Picture names and file sizes come from the services, while the open tab,
 * the typing target and fill-area editing live in the editor state.
 */
#include "hud_inspector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mod_zones {

namespace {

constexpr ZoneColor kBtn{44, 52, 68, 240}, kBtnHover{72, 88, 115, 255}, kTyping{165, 95, 35, 245};

// A click on the target already being typed ends typing; a click on the other one switches over
// directly.
void StartOrStopTyping(HudEditorState& state, int target) {
    if (state.textEditField == target) {
        state.textEditField = 0;
        return;
    }
    state.textEditField = target;
    // Key states left from the last session, such as the Enter that ended it, are dropped. A key
    // already held now therefore counts as a fresh press on the first typing frame.
    std::memset(state.prevTypeKeys, 0, sizeof state.prevTypeKeys);
}

void TitlePage(HudEditorState& state, ZoneHudCfg& c, HudStack& st, HudEditorServices& services) {
    st.Tabs("TEXT", "CUSTOM BOX", state.inspTab);
    if (state.inspTab == 0) {
        if (state.zone == 0) {
            const int b = st.Pair(state.textEditField == 1 ? "TYPING*" : "EDIT TEXT",
                                  state.textEditField == 2 ? "TYPING*" : "FAIL TEXT", kBtn, kBtnHover,
                                  state.textEditField == 1, state.textEditField == 2);
            // The button numbers 1 and 2 equal kTypingTitle and kTypingFailText, so the result
            // serves directly as the typing target. Reordering the buttons or the enum would break
            // this.
            if (b) StartOrStopTyping(state, b);
        } else {
            const bool typing = state.textEditField == 1;
            if (st.Single(typing ? "TYPING TEXT... (ENTER=OK)" : "EDIT TEXT (CLICK & TYPE)", typing ? kTyping : kBtn,
                          kBtnHover, typing))
                StartOrStopTyping(state, 1);
        }
        st.Cycler("FONT", kFontNames, c.textFont, 4);
        st.Cycler("ALIGN", kAlignNames, c.textAlign, 3);
        st.Cycler("ANIM", kHudAnimNames, c.entryAnim, 8);
        // The stepper works on integers, so the size is edited in percent. Rounding keeps a float
        // stored just below 1.15 at 115 instead of 114, and the size is written back only after a
        // real change, so showing the page never alters it.
        int size = static_cast<int>(std::lround(c.textSize * 100));
        if (st.Stepper("SIZE %", size, 10, 35, 300)) c.textSize = size * 0.01f;
        st.Stepper("OUTLINE", c.textOutline, 1, 0, 2);
        st.Stepper("ALPHA", c.textAlpha, 15, 20, 255);
        st.ColorRow("TEXT COLOR", c.textColor);
        return;
    }
    const int b = st.Pair(c.boxOn ? "BOX: ON" : "BOX: OFF", c.boxBorder ? "BORDER: ON" : "BORDER: OFF", kBtn,
                          kBtnHover, c.boxOn != 0, c.boxBorder != 0);
    if (b == 1) c.boxOn = !c.boxOn;
    if (b == 2) c.boxBorder = !c.boxBorder;
    // The remaining controls only affect a box that is shown, so the column ends here while it is
    // off.
    if (!c.boxOn) return;
    char field[kDrawTextSize];
    std::snprintf(field, sizeof field, "PNG: %.12s", c.boxImage[0] ? c.boxImage : "FLAT RECT");
    if (const int step = st.Picker(field, 24)) services.CyclePicture(c.boxImage, step, false);
    st.ColorRow(c.boxImage[0] ? "BOX TINT (WHITE=ORIG)" : "BOX COLOR", c.boxColor);
    st.Stepper("BOX ALPHA", c.boxAlpha, 15, 0, 255);
    st.Stepper("PAD WIDTH", c.boxPadX, 6, 0, 120);
    st.Stepper("PAD HEIGHT", c.boxPadY, 4, 0, 80);
}

void PicturePage(int zone, int slot, HudImgSlot& img, HudStack& st, HudEditorServices& services, float W, float H) {
    st.Header(slot == 0 ? "IMAGE 1 PROPERTIES" : "IMAGE 2 PROPERTIES");
    char field[kDrawTextSize];
    std::snprintf(field, sizeof field, "%.16s", img.name[0] ? img.name : "NONE (PICK PNG)");
    if (const int step = st.Picker(field, 26)) {
        services.CyclePicture(img.name, step, false);
        // Picking a picture also switches its layer on; a step that lands on the empty name leaves
        // the switch as it was.
        if (img.name[0]) img.on = 1;
    }
    int rot = static_cast<int>(std::lround(img.rotation)) % 360;
    // The stepper's limits are wider than one turn, so a step can cross zero before the result is
    // wrapped into 0 to 359: 0 - 15 gives -15 and is stored as 345, while 350 + 15 gives 365 and
    // is stored as 5.
    if (st.Stepper("ROT DEG", rot, 15, -360, 720)) img.rotation = static_cast<float>(((rot % 360) + 360) % 360);
    if (st.Single("RESET ROT (0 DEG)", kBtn, kBtnHover)) img.rotation = 0;
    st.Stepper("ALPHA", img.alpha, 15, 20, 255);
    st.ColorRow("TINT (WHITE=ORIG)", img.tint);
    if (st.Single(img.keepAspect ? "ASPECT LOCK: ON" : "ASPECT LOCK: FREE", kBtn, kBtnHover, img.keepAspect != 0))
        img.keepAspect = !img.keepAspect;
    if (st.Single("FIT NATIVE RATIO", kBtn, kBtnHover)) {
        int fw = 0, fh = 0;
        // Without a known file size there is no ratio to fit, and the click changes nothing.
        if (services.PictureFileSize(zone, slot, img.name, fw, fh)) FitPictureWidthToFile(img, fw, fh, W, H);
    }
}

// Style 9: the bar picture, its fill area, layering, shape and fill.
void CustomPictureControls(HudEditorState& state, int barSlot, ZoneHudCfg& c, HudStack& st,
                           HudEditorServices& services) {
    char field[kDrawTextSize];
    std::snprintf(field, sizeof field, "PNG: %.12s", c.barImage[0] ? c.barImage : "NONE");
    if (const int step = st.Picker(field, 24)) {
        services.CyclePicture(c.barImage, step, true);
        // The fill area was fitted to the previous picture, so a new one is refitted at once. With
        // no picture there is nothing to fit and the old area stays.
        if (c.barImage[0]) services.RefitFillArea(barSlot, c);
    }
    const int b = st.Pair(state.editFillArea ? "EDIT FILL: ON*" : "EDIT FILL AREA", "AUTO FIT", kBtn, kBtnHover,
                          state.editFillArea);
    // Both buttons need a picture: without one, clicks are ignored and the edit flag keeps its
    // value.
    if (b == 1 && c.barImage[0]) state.editFillArea = !state.editFillArea;
    if (b == 2 && c.barImage[0]) services.RefitFillArea(barSlot, c);
    st.Cycler("LAYER", kCavModeNames, c.fillMode, 3);
    st.Cycler("SHAPE", kCavShapeNames, c.fillShape, 7);
    st.Cycler("FILL", kCavStyleNames, c.fillPattern, 6);
    if (c.fillPattern == kPatternCustomFill) {
        std::snprintf(field, sizeof field, "FILLPNG: %.9s", c.barFillImage[0] ? c.barFillImage : "NONE");
        if (const int step = st.Picker(field, 24)) services.CyclePicture(c.barFillImage, step, true);
        return;
    }
    st.ColorRow("COLOR 1", c.barColor);
    // Only patterns 1 and 2 offer a second colour, here as well as for the shaped bars in BarPage.
    if (c.fillPattern == 1 || c.fillPattern == 2) st.ColorRow("COLOR 2", c.barColor2);
}

void BarPage(HudEditorState& state, int barSlot, ZoneHudCfg& c, HudStack& st, HudEditorServices& services, float W,
             float H) {
    st.Tabs("STYLE", "ANIM & FX", state.inspTab);
    if (state.inspTab == 0) {
        st.Cycler("STYLE", kBarStyleNames, c.barStyle, 10);
        if (c.barStyle >= kStyleRing && c.barStyle <= kStyleHexagon) {
            // These shapes offer five patterns, while the custom picture style offers six. A value
            // of 5 left from that style becomes 4 as soon as this page is shown, even without a
            // click.
            c.fillPattern = std::clamp(c.fillPattern, 0, 4);
            st.Cycler("PATTERN", kCavStyleNames, c.fillPattern, 5);
            st.ColorRow("COLOR 1", c.barColor);
            if (c.fillPattern == 1 || c.fillPattern == 2) st.ColorRow("COLOR 2", c.barColor2);
        } else if (c.barStyle < kStyleRing) {
            st.ColorRow("BAR COLOR", c.barColor);
        } else {
            CustomPictureControls(state, barSlot, c, st, services);
        }
        return;
    }
    st.Cycler("ANIM", kBarAnimNames, c.barAnim, 10);
    st.Cycler("DIR", kBarDirNames, c.barDir, 4);
    st.Stepper("FILL ALPHA", c.barAlpha, 15, 20, 255);
    st.Stepper("TRACK ALPHA", c.barTrackAlpha, 15, 0, 255);
    if (c.barStyle == kStyleCustomPng) {
        int fw = 0, fh = 0;
        // A null right label gives a single half-width button, so only 1 can come back. The file
        // size is asked for only after a click.
        if (st.Pair("FIT RATIO", nullptr, kBtn, kBtnHover) == 1 &&
            services.BarPictureFileSize(barSlot, c.barImage, fw, fh))
            FitBarHeightToPicture(c, fw, fh, W, H);
    } else {
        st.Stepper("BORDER PX", c.barBorder, 1, 0, 4);
        if (st.Pair("1:1 SQUARE", nullptr, kBtn, kBtnHover) == 1) {
            const float s = H / 720.0f;
            // The side is the larger of the bar's height and 60 % of its width in pixels, within
            // 48 to 220 scaled units. At 1280x720 a bar of 0.25 by 0.05 measures 320 by 36, so the
            // side is 192; divided by each screen dimension, that is stored as 0.15 by about
            // 0.267.
            const float side = std::clamp(std::max(H * c.barH, 0.6f * W * c.barW), 48 * s, 220 * s);
            c.barW = std::clamp(side / W, 0.03f, 0.9f);
            c.barH = std::clamp(side / H, 0.03f, 0.35f);
        }
    }
    if (st.Pair(c.barPercent ? "SHOW %: ON" : "SHOW %: OFF", nullptr, kBtn, kBtnHover, c.barPercent != 0) == 1)
        c.barPercent = !c.barPercent;
}

}  // namespace

void DrawHudInspector(HudEditorState& state, HudEditorModel model, HudUi& ui, HudEditorServices& services, float W,
                      float H) {
    const float s = ui.s;
    // The column is 228 units wide and ends 10 units before the screen edge; HudCanvasArea
    // reserves 248 for this panel, which leaves the same margin on its left.
    HudStack st{ui, W - 238 * s, 58 * s, 228 * s};
    ZoneHudCfg& c = model.cfg[state.zone];
    switch (state.selElem) {
        case kElemTitle: TitlePage(state, c, st, services); break;
        case kElemImage1:
        case kElemImage2: {
            const int slot = state.selElem - kElemImage1;
            PicturePage(state.zone, slot, c.img[slot], st, services, W, H);
            break;
        }
        case kElemBar:
        case kElemAmmoBar:
            // Both bars share one page: the ammunition bar passes its own configuration, and the
            // slot tells the services which bar's picture is meant.
            BarPage(state, BarSlotOf(state.zone, state.selElem), state.selElem == kElemBar ? c : model.ammo[state.zone],
                    st, services, W, H);
            break;
        default: break;
    }
}

}  // namespace mod_zones
