/*
 * Runs the HUD layout editor in two calls per frame that share HudEditorState and edit the zone
 * configs in the model directly. HudEditorBegin comes first: it updates the cursor, feeds typed
 * text or shortcut keys, advances the bar preview and draws the backdrop. HudEditorEnd then draws
 * marks and panels, whose buttons act as they are drawn, and only afterwards applies clicks,
 * drags, held keys and the wheel to the selected element. A click stores the drag mode, the cursor
 * position and the starting geometry, and later frames compute the drag from those stored values.
 * The order of the calls matters because End relies on the typing flag and the checked selection
 * that Begin leaves behind.
 */
#include "hud_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hud_inspector.h"
#include "hud_typing.h"
#include "hud_widgets.h"
#include "map_editor.h"

namespace mod_zones {

namespace {

constexpr ZoneColor kPanelBg{18, 24, 34, 240}, kLine{55, 70, 95, 220}, kSelFrame{60, 220, 255, 240},
    kHandle{255, 255, 255, 255}, kEdgeHandle{140, 235, 255, 255}, kKnob{80, 245, 130, 255},
    kStem{80, 245, 130, 225}, kGuide{255, 80, 210, 210};
constexpr ZoneColor kTypeColors[3] = {{205, 38, 38, 255}, {34, 170, 70, 255}, {28, 162, 192, 255}};

// True only on the call where the key goes from up to down, so a held key fires once. The stored
// flag changes only here, so each key needs its own `prev`.
bool Edge(bool now, bool& prev) {
    const bool pressed = now && !prev;
    prev = now;
    return pressed;
}

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: 450 gives
// 90, and -2 gives 358.
float Wrap360(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped;
}

bool IsBar(int elem) { return elem == kElemBar || elem == kElemAmmoBar; }
bool IsPicture(int elem) { return elem == kElemImage1 || elem == kElemImage2; }

// The dragged geometry of an element: anchor and size (the title keeps its size factor in width and height).
struct Geo {
    // Fractions of the screen, except for the title, where width and height both hold the text
    // size factor.
    float anchorX, anchorY, width, height;
};

Geo GetGeo(HudEditorModel model, int zone, int elem) {
    ZoneHudCfg& cfg = model.cfg[zone];
    if (elem == kElemTitle) return {cfg.textX, cfg.textY, cfg.textSize, cfg.textSize};
    if (IsBar(elem)) {
        ZoneHudCfg& bar = elem == kElemBar ? cfg : model.ammo[zone];
        return {bar.barX, bar.barY, bar.barW, bar.barH};
    }
    // Whatever is neither title nor bar ends up here, so callers must pass a picture element; its
    // offset from kElemImage1 is the slot index.
    const HudImgSlot& img = cfg.img[elem - kElemImage1];
    return {img.x, img.y, img.w, img.h};
}

// Counterpart of GetGeo. Bar and picture sizes are limited here, but anchors and the title size
// are stored as given, so callers have to clamp those first.
void SetGeo(HudEditorModel model, int zone, int elem, const Geo& geo) {
    ZoneHudCfg& cfg = model.cfg[zone];
    if (elem == kElemTitle) {
        cfg.textX = geo.anchorX;
        cfg.textY = geo.anchorY;
        cfg.textSize = geo.width;
    } else if (IsBar(elem)) {
        // Both bars use the same field names in different configs: kElemBar lives in the zone's
        // own config, the ammo bar in the parallel `ammo` array.
        ZoneHudCfg& bar = elem == kElemBar ? cfg : model.ammo[zone];
        bar.barX = geo.anchorX;
        bar.barY = geo.anchorY;
        bar.barW = std::clamp(geo.width, 0.03f, 0.9f);
        bar.barH = std::clamp(geo.height, 0.008f, 0.35f);
    } else {
        HudImgSlot& img = cfg.img[elem - kElemImage1];
        img.x = geo.anchorX;
        img.y = geo.anchorY;
        img.w = std::clamp(geo.width, 0.02f, 0.95f);
        img.h = std::clamp(geo.height, 0.02f, 0.95f);
    }
}

// Snaps `value` to 0.5 or to the centre of another switched-on element within 0.008.
float Snap(float value, bool xAxis, HudEditorModel model, int zone, int elem, float screenW, float screenH,
           bool& snapped) {
    snapped = false;
    // The screen centre is tested first and so wins over any element nearby. The reach is a
    // fraction of the axis: on a 1920-pixel width 0.008 is about 15 pixels, and 0.506 becomes 0.5.
    if (std::fabs(value - 0.5f) <= 0.008f) {
        snapped = true;
        return 0.5f;
    }
    // The first element within reach wins, even if a later one is closer. The dragged element is
    // skipped, since it would otherwise snap to its own centre and stick.
    for (int other = 0; other < kHudElementCount; ++other) {
        if (other == elem || !ElementExists(zone, other) || !ElementOn(model.cfg[zone], model.ammo[zone], other))
            continue;
        const Box box = ElementBox(model.cfg[zone], model.ammo[zone], other, screenW, screenH);
        // Boxes are in pixels, so the centre is divided by the screen size to compare it with an
        // anchor fraction.
        const float centre = xAxis ? (box.x0 + box.x1) / 2 / screenW : (box.y0 + box.y1) / 2 / screenH;
        if (std::fabs(value - centre) <= 0.008f) {
            snapped = true;
            return centre;
        }
    }
    return value;
}

// Fill-area drags in fractions of the bar rectangle.
void ApplyFillAreaDrag(HudEditorState& state, HudEditorModel model, float cx, float cy, float screenW, float screenH) {
    ZoneHudCfg* bar = EditedFillBar(state, model);
    if (!bar) return;
    const Box box = BarBox(*bar, screenW, screenH);
    // At least one pixel, so that a bar collapsed to nothing can't cause a division by zero below.
    const float bw = std::max(box.x1 - box.x0, 1.0f), bh = std::max(box.y1 - box.y0, 1.0f);
    // The area as it was at the click, not the current one. Each frame recomputes the whole drag
    // from it, so limits applied on one frame don't add up over the next.
    const FillArea orig{state.origBX1, state.origBY1, state.origBX2, state.origBY2};
    SetFillArea(*bar, DragFillArea(state.dragMode, orig, (cx - state.dragStartMX) / bw, (cy - state.dragStartMY) / bh));
}

// Runs on each frame of a drag and works from the geometry stored by CanvasClick plus the total
// cursor travel. A cursor that overshoots a limit and returns therefore brings the element back to
// where it was.
void ApplyDrag(HudEditorState& state, HudEditorModel model, float cx, float cy, float screenW, float screenH) {
    // This range test needs the fill-area modes to stay contiguous from kDragFillMove to
    // kDragFillBottom.
    if (state.dragMode >= kDragFillMove && state.dragMode <= kDragFillBottom) {
        ApplyFillAreaDrag(state, model, cx, cy, screenW, screenH);
        return;
    }
    const float dx = (cx - state.dragStartMX) / screenW, dy = (cy - state.dragStartMY) / screenH;
    const int element = state.selElem;
    Geo geo = GetGeo(model, state.zone, element);
    const float x0 = state.origX, y0 = state.origY, w0 = state.origW, h0 = state.origH;
    switch (state.dragMode) {
        case kDragMove:
            geo.anchorX = std::clamp(x0 + dx, 0.02f, 0.98f);
            geo.anchorY = std::clamp(y0 + dy, 0.04f, 0.96f);
            // Snapping comes after the clamp and handles each axis separately, so an element can
            // lock to a vertical guide while still sliding freely along it.
            if (state.snapOn) {
                geo.anchorX = Snap(geo.anchorX, true, model, state.zone, element, screenW, screenH, state.snappedX);
                geo.anchorY = Snap(geo.anchorY, false, model, state.zone, element, screenW, screenH, state.snappedY);
            }
            break;
        case kDragCornerTL:
        case kDragCornerBL:
        case kDragCornerTR:
        case kDragCornerBR: {
            // The signs make outward travel positive for whichever corner is held: a left corner
            // grows the element when dx is negative, a top corner when dy is negative.
            const float sx = (state.dragMode == kDragCornerTR || state.dragMode == kDragCornerBR) ? 1.0f : -1.0f;
            const float sy = (state.dragMode == kDragCornerBL || state.dragMode == kDragCornerBR) ? 1.0f : -1.0f;
            if (element == kElemTitle) {
                // Both axes feed the single size factor. From size 1.0, dragging the bottom-right
                // corner by dx 0.05 and dy 0.02 gives 1.0 + 1.4 * (0.10 + 0.04) = 1.196.
                geo.width = geo.height = std::clamp(w0 + 1.4f * (sx * 2 * dx + sy * 2 * dy), 0.35f, 3.0f);
                break;
            }
            // The anchor stays where it is, so the size changes by twice the cursor travel: a
            // width of 0.30 pulled outward by 0.05 becomes 0.40. For a box centred on its anchor
            // this keeps the corner under the cursor.
            geo.width = w0 + sx * 2 * dx;
            geo.height = h0 + sy * 2 * dy;
            // With the aspect kept, height follows width and dy is ignored: 0.4 by 0.2 pulled to
            // width 0.6 gets height 0.3. The width is clamped first, to the limits SetGeo will
            // apply, so the height matches the width that is really stored. The test on w0 avoids
            // dividing by nearly zero.
            if (IsPicture(element) && model.cfg[state.zone].img[element - kElemImage1].keepAspect && w0 > 0.001f)
                geo.height = std::clamp(std::clamp(geo.width, 0.02f, 0.95f) * h0 / w0, 0.02f, 0.95f);
            break;
        }
        case kDragEdgeL: geo.width = w0 - 2 * dx; break;
        case kDragEdgeR: geo.width = w0 + 2 * dx; break;
        case kDragEdgeT: geo.height = h0 - 2 * dy; break;
        case kDragEdgeB: geo.height = h0 + 2 * dy; break;
        case kDragRotate: {
            const Box box = ElementBox(model.cfg[state.zone], model.ammo[state.zone], element, screenW, screenH);
            // Screen y grows downwards, so a cursor straight above the centre gives -90 degrees
            // and the added 90 makes that 0; to the right is 90, to the left 270. Up and to the
            // left gives -45, which Wrap360 turns into 315. Rotation isn't part of Geo, hence the
            // direct write and the early return.
            const float deg =
                std::atan2(cy - (box.y0 + box.y1) / 2, cx - (box.x0 + box.x1) / 2) * 57.29577951f + 90.0f;
            model.cfg[state.zone].img[element - kElemImage1].rotation = Wrap360(deg);
            return;
        }
        default: return;
    }
    SetGeo(model, state.zone, element, geo);
}

// The reach is a square, not a circle: a point off by the full reach on both axes still counts.
bool Near(float px, float py, float targetX, float targetY, float reach) {
    return std::fabs(px - targetX) <= reach && std::fabs(py - targetY) <= reach;
}

// A click on a handle or the inside of the edited fill area; canvas input tests it first.
bool FillAreaClick(HudEditorState& state, HudEditorModel model, float cx, float cy, float screenW, float screenH) {
    const ZoneHudCfg* bar = EditedFillBar(state, model);
    if (!bar) return false;
    const int mode = FillAreaHandleAt(FillAreaBox(*bar, screenW, screenH), cx, cy);
    if (!mode) return false;
    // Nothing is stored before a handle is hit, so a miss leaves the state untouched and
    // CanvasClick can go on to the element's own handles.
    state.dragMode = mode;
    state.dragStartMX = cx;
    state.dragStartMY = cy;
    state.origBX1 = bar->fillX1;
    state.origBY1 = bar->fillY1;
    state.origBX2 = bar->fillX2;
    state.origBY2 = bar->fillY2;
    return true;
}

// Canvas input: the fill area, then handles of the selected element, then a hit on any element.
void CanvasClick(HudEditorState& state, HudEditorModel model, float cx, float cy, float screenW, float screenH) {
    if (FillAreaClick(state, model, cx, cy, screenW, screenH)) return;
    const int zone = state.zone;
    int mode = kDragNone;
    const int selected = state.selElem;
    if (ElementExists(zone, selected) && ElementOn(model.cfg[zone], model.ammo[zone], selected)) {
        const Box box = ElementBox(model.cfg[zone], model.ammo[zone], selected, screenW, screenH);
        const float mx = (box.x0 + box.x1) / 2, my = (box.y0 + box.y1) / 2, scale = screenH / 720.0f;
        // The knob sits 22 scaled pixels above the box, the same offset SelectionMarks draws it
        // at; change both together. It is tested before the corners, so it wins where their
        // reaches overlap.
        if (IsPicture(selected) && Near(cx, cy, mx, box.y0 - 22 * scale, 10)) mode = kDragRotate;
        // The order top-left, bottom-left, top-right, bottom-right must match the drag modes,
        // because the index is added to kDragCornerTL.
        const float corners[4][2] = {{box.x0, box.y0}, {box.x0, box.y1}, {box.x1, box.y0}, {box.x1, box.y1}};
        for (int handle = 0; handle < 4 && !mode; ++handle)
            if (Near(cx, cy, corners[handle][0], corners[handle][1], 10)) mode = kDragCornerTL + handle;
        // Left, right, top, bottom, again matching the modes counted from kDragEdgeL. The title
        // has no edge handles because it has one size factor rather than a separate width and
        // height.
        const float edges[4][2] = {{box.x0, my}, {box.x1, my}, {mx, box.y0}, {mx, box.y1}};
        for (int handle = 0; handle < 4 && !mode && selected != kElemTitle; ++handle)
            if (Near(cx, cy, edges[handle][0], edges[handle][1], 9)) mode = kDragEdgeL + handle;
    }
    // No handle was hit, so the first switched-on element in kHitOrder under the cursor is
    // selected and starts moving. That order decides which of several overlapping elements takes
    // the click.
    if (!mode) {
        for (int order = 0; order < kHudElementCount; ++order) {
            const int candidate = kHitOrder[order];
            if (!ElementExists(zone, candidate) || !ElementOn(model.cfg[zone], model.ammo[zone], candidate)) continue;
            // Bars get a wider margin because they can be very thin: the smallest height, 0.008,
            // is under 6 pixels on a 720-pixel-high screen.
            const float grow = IsBar(candidate) ? 6.0f : 2.0f;
            const Box box = ElementBox(model.cfg[zone], model.ammo[zone], candidate, screenW, screenH);
            if (Box{box.x0 - grow, box.y0 - grow, box.x1 + grow, box.y1 + grow}.Contains(cx, cy)) {
                state.selElem = candidate;
                mode = kDragMove;
                break;
            }
        }
    }
    // A click on empty canvas keeps the current selection and starts no drag.
    if (!mode) return;
    state.dragMode = mode;
    // Read only now, because the hit test may have changed the selection; the starting geometry
    // has to belong to the element that will be dragged.
    const Geo geo = GetGeo(model, zone, state.selElem);
    state.origX = geo.anchorX;
    state.origY = geo.anchorY;
    state.origW = geo.width;
    state.origH = geo.height;
    state.dragStartMX = cx;
    state.dragStartMY = cy;
}

// Arrows move the edited fill area by 1 (5 with Shift) pixels of the bar rectangle.
void NudgeEditedFillArea(ZoneHudCfg& bar, const EditorInput& in, float screenW, float screenH) {
    const Box box = BarBox(bar, screenW, screenH);
    // The step is in pixels and becomes a fraction below: on a bar 400 pixels wide, 1 pixel is
    // 0.0025. Opposite arrows held together cancel out, and then nothing is written.
    const float step = in.Down(vk::kShift) ? 5.0f : 1.0f;
    const float bw = std::max(box.x1 - box.x0, 1.0f), bh = std::max(box.y1 - box.y0, 1.0f);
    float dx = 0, dy = 0;
    if (in.Down(vk::kLeft)) dx -= step / bw;
    if (in.Down(vk::kRight)) dx += step / bw;
    if (in.Down(vk::kUp)) dy -= step / bh;
    if (in.Down(vk::kDown)) dy += step / bh;
    if (dx != 0 || dy != 0) SetFillArea(bar, NudgeFillArea(GetFillArea(bar), dx, dy));
}

// These keys are read as held, not as presses, so they repeat on each frame while down. The speed
// therefore depends on the frame rate.
void HeldKeys(HudEditorState& state, HudEditorModel model, const EditorInput& in, float screenW, float screenH) {
    const int element = state.selElem;
    if (!ElementExists(state.zone, element)) return;
    // While a fill area is being edited it takes the arrows, and the element's own movement,
    // rotation and opacity keys are ignored.
    if (ZoneHudCfg* bar = EditedFillBar(state, model)) {
        NudgeEditedFillArea(*bar, in, screenW, screenH);
        return;
    }
    const float step = in.Down(vk::kShift) ? 8.0f : 1.0f;
    Geo geo = GetGeo(model, state.zone, element);
    const float gx = geo.anchorX, gy = geo.anchorY;
    if (in.Down(vk::kLeft)) geo.anchorX -= step / screenW;
    if (in.Down(vk::kRight)) geo.anchorX += step / screenW;
    if (in.Down(vk::kUp)) geo.anchorY -= step / screenH;
    if (in.Down(vk::kDown)) geo.anchorY += step / screenH;
    // Writing only after a real move keeps merely selecting an element from altering it, since
    // both the clamps here and those in SetGeo would otherwise pull stored values into range.
    if (geo.anchorX != gx || geo.anchorY != gy) {
        geo.anchorX = std::clamp(geo.anchorX, 0.02f, 0.98f);
        geo.anchorY = std::clamp(geo.anchorY, 0.02f, 0.98f);
        SetGeo(model, state.zone, element, geo);
    }
    if (!IsPicture(element)) return;
    HudImgSlot& img = model.cfg[state.zone].img[element - kElemImage1];
    if (in.Down('Q')) img.rotation = Wrap360(img.rotation - 2);
    if (in.Down('E')) img.rotation = Wrap360(img.rotation + 2);
    // Opacity stops at 20, so a picture can't be faded out completely with the keys.
    if (in.Down(vk::kOpenBracket)) img.alpha = std::clamp(img.alpha - 3, 20, 255);
    if (in.Down(vk::kCloseBracket)) img.alpha = std::clamp(img.alpha + 3, 20, 255);
}

// `dir` is 1 or -1. The anchor isn't touched, and the limits repeat those of SetGeo and the title
// drag, because this path writes the config without going through them.
void Wheel(HudEditorState& state, HudEditorModel model, int dir) {
    const int element = state.selElem;
    ZoneHudCfg& cfg = model.cfg[state.zone];
    if (element == kElemTitle) {
        cfg.textSize = std::clamp(cfg.textSize + 0.08f * dir, 0.35f, 3.0f);
    } else if (IsBar(element)) {
        ZoneHudCfg& bar = element == kElemBar ? cfg : model.ammo[state.zone];
        bar.barW = std::clamp(bar.barW + 0.015f * dir, 0.03f, 0.9f);
        bar.barH = std::clamp(bar.barH + 0.003f * dir, 0.008f, 0.35f);
    } else if (IsPicture(element)) {
        HudImgSlot& img = cfg.img[element - kElemImage1];
        img.w = std::clamp(img.w + 0.015f * dir, 0.02f, 0.95f);
        img.h = std::clamp(img.h + 0.015f * dir, 0.02f, 0.95f);
    }
}

void SelectionMarks(const HudEditorState& state, HudEditorModel model, float screenW, float screenH, DrawList& out) {
    // The fill-area marks replace the element's own frame and handles, so the two sets of squares
    // are never drawn on top of each other.
    if (const ZoneHudCfg* bar = EditedFillBar(state, model)) {
        DrawFillAreaMarks(*bar, screenW, screenH, out);
        return;
    }
    const int element = state.selElem;
    if (!ElementExists(state.zone, element) || !ElementOn(model.cfg[state.zone], model.ammo[state.zone], element))
        return;
    const Box box = ElementBox(model.cfg[state.zone], model.ammo[state.zone], element, screenW, screenH);
    // Handle squares are drawn smaller than the area that catches a click: 5.5 pixels to each side
    // at the corners, against a reach of 10 in CanvasClick.
    const float scale = screenH / 720.0f, hs = 5.5f, mx = (box.x0 + box.x1) / 2, my = (box.y0 + box.y1) / 2;
    out.Frame(box.x0 - 3.8f, box.y0 - 3.8f, box.x1 + 3.8f, box.y1 + 3.8f, 1.8f, kSelFrame);
    const auto square = [&](float centreX, float centreY, float half, ZoneColor color) {
        out.Rect(centreX - half, centreY - half, centreX + half, centreY + half, color);
    };
    square(box.x0, box.y0, hs, kHandle);
    square(box.x1, box.y0, hs, kHandle);
    square(box.x0, box.y1, hs, kHandle);
    square(box.x1, box.y1, hs, kHandle);
    if (element != kElemTitle) {
        square(box.x0, my, 4, kEdgeHandle);
        square(box.x1, my, 4, kEdgeHandle);
        square(mx, box.y0, 4, kEdgeHandle);
        square(mx, box.y1, 4, kEdgeHandle);
    }
    if (IsPicture(element)) {
        out.Rect(mx - 1, box.y0 - 22 * scale, mx + 1, box.y0, kStem);
        square(mx, box.y0 - 22 * scale, hs, kKnob);
    }
}

void TopBar(HudEditorState& state, HudEditorModel model, HudUi& ui, float screenW, HudClose& close,
            HudEditorServices& services) {
    // Layout numbers are in units of a 720-pixel-high screen: at 1440 the scale is 2 and the
    // 48-unit bar takes 96 pixels. `left` walks inwards from one side and `right` from the other,
    // so widening a button shifts those after it.
    const float scale = ui.s, y0 = 8 * scale, y1 = 40 * scale;
    ui.out.PanelBg(0, 0, screenW, 48 * scale, kPanelBg);
    ui.out.Rect(0, 48 * scale - 1.5f, screenW, 48 * scale, kLine);
    static const char* const kLabels[3] = {"[1] DANGER", "[2] SAFE", "[3] HEALER"};
    float left = 8 * scale;
    for (int type = 0; type < 3; ++type) {
        const bool cur = state.zone == type;
        if (ui.Button({left, y0, left + 88 * scale, y1}, cur ? kTypeColors[type] : ZoneColor{42, 48, 60, 240},
                      kTypeColors[type], kLabels[type], 0.29f, cur))
            state.zone = type;
        left += 92 * scale;
    }
    left += 6 * scale;
    const ZoneColor on{48, 118, 92, 245}, off{46, 52, 64, 240}, hov{65, 145, 115, 255};
    if (ui.Button({left, y0, left + 72 * scale, y1}, state.snapOn ? on : off, hov,
                  state.snapOn ? "SNAP:ON" : "SNAP:OFF", 0.28f))
        state.snapOn = !state.snapOn;
    left += 76 * scale;
    if (ui.Button({left, y0, left + 70 * scale, y1}, state.gridOn ? on : off, hov,
                  state.gridOn ? "GRID:ON" : "GRID:OFF", 0.28f))
        state.gridOn = !state.gridOn;
    left += 74 * scale;
    bool& invY = *model.mouseInvY;
    if (ui.Button({left, y0, left + 68 * scale, y1}, invY ? ZoneColor{165, 95, 35, 245} : off, {195, 118, 45, 255},
                  invY ? "INV Y*" : "INV Y", 0.27f))
        invY = !invY;
    float right = screenW - 8 * scale;
    if (ui.Button({right - 98 * scale, y0, right, y1}, {35, 145, 70, 245}, {55, 195, 95, 255}, "SAVE & EXIT", 0.30f))
        close = HudClose::kSave;
    right -= 102 * scale;
    // The button call comes first in the condition because it also draws the button; with the test
    // on `close` in front, the button could vanish. That test keeps a save chosen in the same
    // frame.
    if (ui.Button({right - 68 * scale, y0, right, y1}, {62, 68, 82, 245}, {125, 130, 145, 255}, "CANCEL", 0.29f) &&
        close == HudClose::kNone)
        close = HudClose::kCancel;
    right -= 72 * scale;
    if (ui.Button({right - 62 * scale, y0, right, y1}, {100, 46, 52, 245}, {195, 58, 58, 255}, "RESET", 0.29f))
        services.ResetZoneType(state.zone);
}

void LeftPanel(HudEditorState& state, HudEditorModel model, HudUi& ui, float screenH, HudEditorServices& services) {
    const float scale = ui.s;
    ui.out.PanelBg(0, 48 * scale, 198 * scale, screenH - 34 * scale, kPanelBg);
    ui.out.Rect(198 * scale - 1.5f, 48 * scale, 198 * scale, screenH - 34 * scale, {55, 70, 95, 200});
    ui.out.Text(12 * scale, 58 * scale, 0.31f * scale, 0.70f * scale, {130, 210, 255, 255}, "LAYERS (ON/OFF)",
                kAlignLeft);
    ZoneHudCfg& cfg = model.cfg[state.zone];
    ZoneHudCfg& ammo = model.ammo[state.zone];
    float rowTop = 84 * scale;
    for (int order = 0; order < kHudElementCount; ++order) {
        const int element = kOrder[order];
        // An element the zone lacks leaves no gap, because rowTop only advances for rows that are
        // drawn.
        if (!ElementExists(state.zone, element)) continue;
        const Box row{8 * scale, rowTop, 190 * scale, rowTop + 34 * scale};
        const bool sel = state.selElem == element, on = ElementOn(cfg, ammo, element);
        ui.out.Rect(row.x0, row.y0, row.x1, row.y1,
                    sel ? ZoneColor{44, 86, 132, 245} : ui.Hover(row) ? ZoneColor{38, 48, 66, 240}
                                                                     : ZoneColor{26, 32, 44, 232});
        if (sel) ui.out.Frame(row.x0, row.y0, row.x1, row.y1, 1.5f, {80, 220, 255, 255});
        const Box toggle{12 * scale, rowTop + 5 * scale, 46 * scale, rowTop + 29 * scale};
        // The toggle is tried before the rest of the row, so one click can't both switch and
        // select through the branch below. `on` is the state before the click: switching an
        // element on also selects it, switching it off leaves the selection alone.
        if (ui.Button(toggle, on ? ZoneColor{38, 155, 82, 255} : ZoneColor{85, 42, 48, 240},
                      on ? ZoneColor{52, 195, 102, 255} : ZoneColor{130, 58, 64, 255}, on ? "ON" : "OFF", 0.24f)) {
            SetElementOn(cfg, ammo, element, !on);
            if (!on) {
                state.selElem = element;
                state.inspTab = 0;
            }
        } else if (ui.click && ui.Hover(row) && ui.cx >= toggle.x1 + 2 * scale) {
            // The inspector tab is reset only when the selection changes, so clicking the selected
            // row again keeps the open tab.
            if (state.selElem != element) state.inspTab = 0;
            state.selElem = element;
        }
        ui.out.Text(54 * scale, rowTop + 9 * scale, 0.28f * scale, 0.66f * scale,
                    on ? ZoneColor{245, 248, 255, 255} : ZoneColor{135, 142, 158, 220},
                    ElementLayerName(state.zone, element), kAlignLeft);
        rowTop += 40 * scale;
    }
    if (state.zone == 0) {
        const Box bannerBox{10 * scale, rowTop + 4 * scale - 6 * scale, 188 * scale, rowTop + 24 * scale};
        if (ui.Button(bannerBox, cfg.failBannerOn ? ZoneColor{48, 108, 72, 240} : ZoneColor{55, 58, 70, 235},
                      {68, 138, 95, 255}, cfg.failBannerOn ? "FAIL BANNER: ON" : "FAIL BANNER: OFF", 0.26f))
            cfg.failBannerOn = !cfg.failBannerOn;
        rowTop = bannerBox.y1 + 8 * scale;
    }
    ui.out.Rect(8 * scale, rowTop, 190 * scale, rowTop + 1, {65, 80, 105, 180});
    const float labelY = rowTop + 10 * scale;
    char label[64];
    std::snprintf(label, sizeof label, "BAR TEST: %d%%", static_cast<int>(std::lround(state.previewFill * 100)));
    ui.out.Text(12 * scale, labelY, 0.28f * scale, 0.64f * scale, {220, 232, 250, 255}, label, kAlignLeft);
    const float tcy = labelY + 30 * scale, tl = 12 * scale, tr = 186 * scale;
    ui.out.Rect(tl, tcy - 4 * scale, tr, tcy + 4 * scale, {35, 44, 60, 255});
    const float kx = tl + (tr - tl) * state.previewFill;
    ui.out.Rect(tl, tcy - 4 * scale, kx, tcy + 4 * scale, {60, 185, 255, 255});
    ui.out.Rect(kx - 5 * scale, tcy - 9 * scale, kx + 5 * scale, tcy + 9 * scale, {255, 255, 255, 255});
    if (ui.click && ui.cx >= tl - 6 * scale && ui.cx <= tr + 6 * scale && std::fabs(ui.cy - tcy) <= 12 * scale) {
        // The automatic preview has to stop here, or HudEditorBegin would overwrite the chosen
        // value on the next frame.
        state.previewAnim = false;
        state.dragMode = kDragSlider;
    }
    // Once grabbed, the slider follows the cursor even off the track, until HudEditorEnd clears
    // the mode on release. At scale 1 the track runs from 12 to 186, so a cursor at 99 gives 87 /
    // 174 = 0.5. The knob was drawn above and shows the new value one frame later.
    if (state.dragMode == kDragSlider)
        state.previewFill = std::clamp((ui.cx - tl) / std::max(tr - tl, 1.0f), 0.0f, 1.0f);
    const float autoTop = labelY + 48 * scale;
    if (ui.Button({10 * scale, autoTop, 188 * scale, autoTop + 26 * scale},
                  state.previewAnim ? ZoneColor{42, 138, 175, 250} : ZoneColor{44, 52, 68, 240}, {62, 168, 210, 255},
                  state.previewAnim ? "AUTO FILL: ON" : "AUTO FILL: OFF", 0.26f))
        state.previewAnim = !state.previewAnim;
    std::snprintf(label, sizeof label, "RESCAN (%dI/%dB)", services.PictureCount(), services.BarPictureCount());
    if (ui.Button({10 * scale, autoTop + 34 * scale, 188 * scale, autoTop + 60 * scale}, {58, 52, 92, 240},
                  {86, 76, 135, 255}, label, 0.26f))
        services.Rescan();
}

}  // namespace

// Puts every field back to its default, including selection, drag and `open`, but carries the grid
// and snap choices over.
void ResetHudEditorState(HudEditorState& state) {
    const bool grid = state.gridOn, snap = state.snapOn;
    state = HudEditorState{};
    state.gridOn = grid;
    state.snapOn = snap;
}

void HudEditorBegin(HudEditorState& state, EditorShared& shared, HudEditorModel model, HudFrameInput frame,
                    DrawList& pre) {
    const EditorInput& in = *frame.in;
    const float screenW = frame.W, screenH = frame.H;
    UpdateVirtualMouseCursor(shared, *model.mouseInvY, screenW, screenH, in);
    // Taken before the typing call, which may close the field in this very frame. HudEditorEnd
    // reads it so that an Enter that ends typing doesn't also save and close the editor.
    state.typedThisFrame = state.textEditField != kTypingNone;
    if (state.typedThisFrame) {
        ZoneHudCfg& cfg = model.cfg[state.zone];
        // Every typing field other than the fail text edits the zone title.
        char* text = state.textEditField == kTypingFailText ? cfg.failText : cfg.title;
        if (!ProcessLiveTextTyping(text, in, state.prevTypeKeys)) state.textEditField = kTypingNone;
    } else {
        // Shortcuts are read only when no text field is active, so digits and letters typed into a
        // title don't switch zones or toggle panels.
        if (Edge(in.Down('1'), state.prevKey1)) state.zone = 0;
        if (Edge(in.Down('2'), state.prevKey2)) state.zone = 1;
        if (Edge(in.Down('3'), state.prevKey3)) state.zone = 2;
        if (Edge(in.Down(vk::kTab), state.prevTab)) {
            if (state.zone == 0) {
                // Zone 0 steps through elements 0 to 3 by number, 3 going back to 0; the other
                // zones follow the kOrder sequence instead.
                state.selElem = (state.selElem + 1) % 4;
            } else {
                int order = 0;
                while (order < kHudElementCount && kOrder[order] != state.selElem) ++order;
                // Wraps from the last entry to the first. If the selection isn't in kOrder, the
                // search stops at kHudElementCount and this yields the second entry.
                state.selElem = kOrder[(order + 1) % kHudElementCount];
            }
            state.inspTab = 0;
        }
        if (Edge(in.Down('H'), state.prevKeyH)) {
            // If either panel is visible both are hidden; only when both are hidden do they come
            // back, so the two end up in the same state.
            const bool shown = state.showLeft || state.showRight;
            state.showLeft = state.showRight = !shown;
        }
        if (Edge(in.Down('G'), state.prevKeyG)) state.gridOn = !state.gridOn;
    }
    if (state.previewAnim) {
        // A triangle wave over 4000 ticks: 1000 gives 0.5, 2000 gives 1, and 3000 gives 1.5, which
        // folds back to 0.5.
        float wave = static_cast<float>(in.tickMs % 4000) / 2000.0f;
        if (wave > 1) wave = 2 - wave;
        state.previewFill = wave;
    }
    pre.Rect(0, 0, screenW, screenH, {8, 12, 18, 92});
    const float scale = screenH / 720.0f;
    if (!state.gridOn) {
        pre.Rect(screenW / 2, 48 * scale, screenW / 2 + 1, screenH - 34 * scale, {255, 255, 255, 28});
        pre.Rect(0, screenH / 2, screenW, screenH / 2 + 1, {255, 255, 255, 28});
    } else {
        for (int line = 1; line <= 9; ++line) {
            // The fifth line is the screen centre and is drawn brighter than the rest.
            const std::uint8_t alpha = line == 5 ? 60 : 22;
            pre.Rect(line * screenW / 10, 0, line * screenW / 10 + 1, screenH, {255, 255, 255, alpha});
            pre.Rect(0, line * screenH / 10, screenW, line * screenH / 10 + 1, {255, 255, 255, alpha});
        }
    }
    // Runs after the zone and Tab keys, since either can leave an element selected that the zone
    // lacks. The range is tested first, so ElementExists isn't asked about a number above 4: those
    // become 0, and a missing element becomes 1.
    if (state.selElem > 4 || !ElementExists(state.zone, state.selElem)) state.selElem = state.selElem > 4 ? 0 : 1;
}

HudClose HudEditorEnd(HudEditorState& state, EditorShared& shared, HudEditorModel model, HudFrameInput frame,
                      HudEditorServices& services, DrawList& post) {
    const EditorInput& in = *frame.in;
    const float screenW = frame.W, screenH = frame.H, scale = screenH / 720.0f;
    const MouseButtons mouse{in.Down(vk::kLButton) || in.hostLeft, false, false, in.wheelUp, in.wheelDown};
    const bool enter = in.Down(vk::kReturn);
    const ClickEdges edges = TakeClickEdges(shared, mouse.left, enter);
    const float cx = shared.curX, cy = shared.curY;
    HudUi ui{post, scale, cx, cy, edges.click};

    if (state.textEditField == kTypingFailText) {
        const ZoneHudCfg& cfg = model.cfg[state.zone];
        // The count stops at kHudTextSize, so a text that fills its buffer without a terminator
        // isn't read past its end.
        int length = 0;
        while (length < kHudTextSize && cfg.failText[length]) ++length;
        // The box widens with the text but not below 260 units: 10 characters need only 151 and
        // get 260, while 30 characters give 381.
        const float bw = std::max((36 + 11.5f * length) * scale, 260 * scale), top = 0.26f * screenH;
        post.Rect((screenW - bw) / 2, top, (screenW + bw) / 2, top + 38 * scale, {140, 18, 18, 225});
        post.Frame((screenW - bw) / 2, top, (screenW + bw) / 2, top + 38 * scale, 2, {255, 200, 70, 240});
        char line[kHudTextSize + 2];
        std::snprintf(line, sizeof line, "%.*s%s", kHudTextSize, cfg.failText, TypingCaret(in.tickMs));
        post.Text(screenW / 2, top + 8 * scale, 0.50f * scale, 1.02f * scale, {255, 245, 240, 255}, line);
    }
    SelectionMarks(state, model, screenW, screenH, post);
    // The snap flags come from the previous frame's drag, because canvas input is handled further
    // down; the guides therefore trail by one frame.
    if (state.dragMode == kDragMove && (state.snappedX || state.snappedY)) {
        const Box canvas = HudCanvasArea(state, screenW, screenH);
        const Geo geo = GetGeo(model, state.zone, state.selElem);
        if (state.snappedX)
            post.Rect(geo.anchorX * screenW - 0.5f, canvas.y0, geo.anchorX * screenW + 0.5f, canvas.y1, kGuide);
        if (state.snappedY)
            post.Rect(canvas.x0, geo.anchorY * screenH - 0.5f, canvas.x1, geo.anchorY * screenH + 0.5f, kGuide);
    }

    HudClose close = HudClose::kNone;
    // Panels run before canvas input on purpose: a click on the slider sets its drag mode here,
    // and the canvas code below then sees a drag in progress and leaves that click alone.
    TopBar(state, model, ui, screenW, close, services);
    if (state.showLeft) LeftPanel(state, model, ui, screenH, services);
    if (state.showRight) {
        post.PanelBg(screenW - 248 * scale, 48 * scale, screenW, screenH - 34 * scale, kPanelBg);
        post.Rect(screenW - 248 * scale, 48 * scale, screenW - 248 * scale + 1.5f, screenH - 34 * scale,
                  {55, 70, 95, 200});
        DrawHudInspector(state, model, ui, services, screenW, screenH);
    }
    post.PanelBg(0, screenH - 34 * scale, screenW, screenH, kPanelBg);
    post.Rect(0, screenH - 34 * scale, screenW, screenH - 34 * scale + 1.5f, kLine);
    char help[kDrawTextSize];
    std::snprintf(help, sizeof help,
                  "Layer: %s | Drag: Move | 8 Handles/Wheel: Resize | Arrows: Nudge | TAB: Next | H: Hide UI | G: "
                  "Grid | Q/E: Rot | ENTER: Save",
                  ElementHelpName(state.zone, state.selElem));
    post.Text(screenW / 2, screenH - 34 * scale + 9 * scale, 0.27f * scale, 0.64f * scale, {225, 238, 255, 255}, help);

    // Canvas input.
    if (edges.release) {
        // Ending the drag before new input is read keeps a released button from moving the element
        // once more. The snap flags go too, so no guide lingers.
        state.dragMode = kDragNone;
        state.snappedX = state.snappedY = false;
    }
    if (state.textEditField == kTypingNone) {
        if (edges.click && state.dragMode == kDragNone && HudCanvasArea(state, screenW, screenH).Contains(cx, cy))
            CanvasClick(state, model, cx, cy, screenW, screenH);
        // Also runs in the frame of the click itself, with zero travel. The slider is left out
        // because LeftPanel has already handled it.
        if (mouse.left && state.dragMode != kDragNone && state.dragMode != kDragSlider)
            ApplyDrag(state, model, cx, cy, screenW, screenH);
        HeldKeys(state, model, in, screenW, screenH);
        // Delete only switches the element off; its geometry and the selection stay, so it can be
        // switched on again unchanged from the layer list.
        if (Edge(in.Down(vk::kDelete), state.prevDel) && ElementExists(state.zone, state.selElem))
            SetElementOn(model.cfg[state.zone], model.ammo[state.zone], state.selElem, false);
        if (mouse.wheelUp) Wheel(state, model, 1);
        if (mouse.wheelDown) Wheel(state, model, -1);
    }
    // Drawn last so that the cursor lies over the panels and marks.
    DrawProArrowCursor(post, cx, cy, scale);

    if (edges.graceOver && edges.enterEdge && state.textEditField == kTypingNone && !state.typedThisFrame)
        close = HudClose::kSave;
    // Until the grace period is over any request to close is dropped, including one from the top
    // bar buttons.
    if (!edges.graceOver) close = HudClose::kNone;
    if (close != HudClose::kNone) {
        // Only the editor state is closed here; saving or dropping the edits is left to the
        // caller, who gets the choice as the return value.
        state.dragMode = kDragNone;
        state.open = false;
    }
    // This frame's button levels are kept for the next frame's edge test, so they are written only
    // after the edges have been taken, and also on the frame that closes the editor.
    shared.prevLBtn = mouse.left;
    shared.prevEnter = enter;
    return close;
}

}  // namespace mod_zones
