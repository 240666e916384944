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

bool Edge(bool now, bool& prev) {
    const bool e = now && !prev;
    prev = now;
    return e;
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

bool IsBar(int elem) { return elem == kElemBar || elem == kElemAmmoBar; }
bool IsPicture(int elem) { return elem == kElemImage1 || elem == kElemImage2; }

// The dragged geometry of an element: anchor and size (the title keeps its size factor in w, h).
struct Geo {
    float x, y, w, h;
};

Geo GetGeo(HudEditorModel m, int zone, int elem) {
    ZoneHudCfg& c = m.cfg[zone];
    if (elem == kElemTitle) return {c.textX, c.textY, c.textSize, c.textSize};
    if (IsBar(elem)) {
        ZoneHudCfg& b = elem == kElemBar ? c : m.ammo[zone];
        return {b.barX, b.barY, b.barW, b.barH};
    }
    const HudImgSlot& img = c.img[elem - kElemImage1];
    return {img.x, img.y, img.w, img.h};
}

void SetGeo(HudEditorModel m, int zone, int elem, const Geo& g) {
    ZoneHudCfg& c = m.cfg[zone];
    if (elem == kElemTitle) {
        c.textX = g.x;
        c.textY = g.y;
        c.textSize = g.w;
    } else if (IsBar(elem)) {
        ZoneHudCfg& b = elem == kElemBar ? c : m.ammo[zone];
        b.barX = g.x;
        b.barY = g.y;
        b.barW = std::clamp(g.w, 0.03f, 0.9f);
        b.barH = std::clamp(g.h, 0.008f, 0.35f);
    } else {
        HudImgSlot& img = c.img[elem - kElemImage1];
        img.x = g.x;
        img.y = g.y;
        img.w = std::clamp(g.w, 0.02f, 0.95f);
        img.h = std::clamp(g.h, 0.02f, 0.95f);
    }
}

// Snaps `v` to 0.5 or to the centre of another switched-on element within 0.008.
float Snap(float v, bool xAxis, HudEditorModel m, int zone, int elem, float W, float H, bool& snapped) {
    snapped = false;
    if (std::fabs(v - 0.5f) <= 0.008f) {
        snapped = true;
        return 0.5f;
    }
    for (int e = 0; e < kHudElementCount; ++e) {
        if (e == elem || !ElementExists(zone, e) || !ElementOn(m.cfg[zone], m.ammo[zone], e)) continue;
        const Box b = ElementBox(m.cfg[zone], m.ammo[zone], e, W, H);
        const float c = xAxis ? (b.x0 + b.x1) / 2 / W : (b.y0 + b.y1) / 2 / H;
        if (std::fabs(v - c) <= 0.008f) {
            snapped = true;
            return c;
        }
    }
    return v;
}

// Fill-area drags in fractions of the bar rectangle.
void ApplyFillAreaDrag(HudEditorState& st, HudEditorModel m, float cx, float cy, float W, float H) {
    ZoneHudCfg* bar = EditedFillBar(st, m);
    if (!bar) return;
    const Box b = BarBox(*bar, W, H);
    const float bw = std::max(b.x1 - b.x0, 1.0f), bh = std::max(b.y1 - b.y0, 1.0f);
    const FillArea orig{st.origBX1, st.origBY1, st.origBX2, st.origBY2};
    SetFillArea(*bar, DragFillArea(st.dragMode, orig, (cx - st.dragStartMX) / bw, (cy - st.dragStartMY) / bh));
}

void ApplyDrag(HudEditorState& st, HudEditorModel m, float cx, float cy, float W, float H) {
    if (st.dragMode >= kDragFillMove && st.dragMode <= kDragFillBottom) {
        ApplyFillAreaDrag(st, m, cx, cy, W, H);
        return;
    }
    const float dx = (cx - st.dragStartMX) / W, dy = (cy - st.dragStartMY) / H;
    const int e = st.selElem;
    Geo g = GetGeo(m, st.zone, e);
    const float x0 = st.origX, y0 = st.origY, w0 = st.origW, h0 = st.origH;
    switch (st.dragMode) {
        case kDragMove:
            g.x = std::clamp(x0 + dx, 0.02f, 0.98f);
            g.y = std::clamp(y0 + dy, 0.04f, 0.96f);
            if (st.snapOn) {
                g.x = Snap(g.x, true, m, st.zone, e, W, H, st.snappedX);
                g.y = Snap(g.y, false, m, st.zone, e, W, H, st.snappedY);
            }
            break;
        case kDragCornerTL:
        case kDragCornerBL:
        case kDragCornerTR:
        case kDragCornerBR: {
            const float sx = (st.dragMode == kDragCornerTR || st.dragMode == kDragCornerBR) ? 1.0f : -1.0f;
            const float sy = (st.dragMode == kDragCornerBL || st.dragMode == kDragCornerBR) ? 1.0f : -1.0f;
            if (e == kElemTitle) {
                g.w = g.h = std::clamp(w0 + 1.4f * (sx * 2 * dx + sy * 2 * dy), 0.35f, 3.0f);
                break;
            }
            g.w = w0 + sx * 2 * dx;
            g.h = h0 + sy * 2 * dy;
            if (IsPicture(e) && m.cfg[st.zone].img[e - kElemImage1].keepAspect && w0 > 0.001f)
                g.h = std::clamp(std::clamp(g.w, 0.02f, 0.95f) * h0 / w0, 0.02f, 0.95f);
            break;
        }
        case kDragEdgeL: g.w = w0 - 2 * dx; break;
        case kDragEdgeR: g.w = w0 + 2 * dx; break;
        case kDragEdgeT: g.h = h0 - 2 * dy; break;
        case kDragEdgeB: g.h = h0 + 2 * dy; break;
        case kDragRotate: {
            const Box b = ElementBox(m.cfg[st.zone], m.ammo[st.zone], e, W, H);
            const float deg =
                std::atan2(cy - (b.y0 + b.y1) / 2, cx - (b.x0 + b.x1) / 2) * 57.29577951f + 90.0f;
            m.cfg[st.zone].img[e - kElemImage1].rotation = Wrap360(deg);
            return;
        }
        default: return;
    }
    SetGeo(m, st.zone, e, g);
}

bool Near(float px, float py, float x, float y, float d) { return std::fabs(px - x) <= d && std::fabs(py - y) <= d; }

// A click on a handle or the inside of the edited fill area; canvas input tests it first.
bool FillAreaClick(HudEditorState& st, HudEditorModel m, float cx, float cy, float W, float H) {
    const ZoneHudCfg* bar = EditedFillBar(st, m);
    if (!bar) return false;
    const int mode = FillAreaHandleAt(FillAreaBox(*bar, W, H), cx, cy);
    if (!mode) return false;
    st.dragMode = mode;
    st.dragStartMX = cx;
    st.dragStartMY = cy;
    st.origBX1 = bar->fillX1;
    st.origBY1 = bar->fillY1;
    st.origBX2 = bar->fillX2;
    st.origBY2 = bar->fillY2;
    return true;
}

// Canvas input: the fill area, then handles of the selected element, then a hit on any element.
void CanvasClick(HudEditorState& st, HudEditorModel m, float cx, float cy, float W, float H) {
    if (FillAreaClick(st, m, cx, cy, W, H)) return;
    const int z = st.zone;
    int mode = kDragNone;
    const int e = st.selElem;
    if (ElementExists(z, e) && ElementOn(m.cfg[z], m.ammo[z], e)) {
        const Box b = ElementBox(m.cfg[z], m.ammo[z], e, W, H);
        const float mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2, s = H / 720.0f;
        if (IsPicture(e) && Near(cx, cy, mx, b.y0 - 22 * s, 10)) mode = kDragRotate;
        const float corners[4][2] = {{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y0}, {b.x1, b.y1}};
        for (int k = 0; k < 4 && !mode; ++k)
            if (Near(cx, cy, corners[k][0], corners[k][1], 10)) mode = kDragCornerTL + k;
        const float edges[4][2] = {{b.x0, my}, {b.x1, my}, {mx, b.y0}, {mx, b.y1}};
        for (int k = 0; k < 4 && !mode && e != kElemTitle; ++k)
            if (Near(cx, cy, edges[k][0], edges[k][1], 9)) mode = kDragEdgeL + k;
    }
    if (!mode) {
        for (int i = 0; i < kHudElementCount; ++i) {
            const int h = kHitOrder[i];
            if (!ElementExists(z, h) || !ElementOn(m.cfg[z], m.ammo[z], h)) continue;
            const float grow = IsBar(h) ? 6.0f : 2.0f;
            const Box b = ElementBox(m.cfg[z], m.ammo[z], h, W, H);
            if (Box{b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow}.Contains(cx, cy)) {
                st.selElem = h;
                mode = kDragMove;
                break;
            }
        }
    }
    if (!mode) return;
    st.dragMode = mode;
    const Geo g = GetGeo(m, z, st.selElem);
    st.origX = g.x;
    st.origY = g.y;
    st.origW = g.w;
    st.origH = g.h;
    st.dragStartMX = cx;
    st.dragStartMY = cy;
}

// Arrows move the edited fill area by 1 (5 with Shift) pixels of the bar rectangle.
void NudgeEditedFillArea(ZoneHudCfg& bar, const EditorInput& in, float W, float H) {
    const Box b = BarBox(bar, W, H);
    const float step = in.Down(vk::kShift) ? 5.0f : 1.0f;
    const float bw = std::max(b.x1 - b.x0, 1.0f), bh = std::max(b.y1 - b.y0, 1.0f);
    float dx = 0, dy = 0;
    if (in.Down(vk::kLeft)) dx -= step / bw;
    if (in.Down(vk::kRight)) dx += step / bw;
    if (in.Down(vk::kUp)) dy -= step / bh;
    if (in.Down(vk::kDown)) dy += step / bh;
    if (dx != 0 || dy != 0) SetFillArea(bar, NudgeFillArea(GetFillArea(bar), dx, dy));
}

void HeldKeys(HudEditorState& st, HudEditorModel m, const EditorInput& in, float W, float H) {
    const int e = st.selElem;
    if (!ElementExists(st.zone, e)) return;
    if (ZoneHudCfg* bar = EditedFillBar(st, m)) {
        NudgeEditedFillArea(*bar, in, W, H);
        return;
    }
    const float step = in.Down(vk::kShift) ? 8.0f : 1.0f;
    Geo g = GetGeo(m, st.zone, e);
    const float gx = g.x, gy = g.y;
    if (in.Down(vk::kLeft)) g.x -= step / W;
    if (in.Down(vk::kRight)) g.x += step / W;
    if (in.Down(vk::kUp)) g.y -= step / H;
    if (in.Down(vk::kDown)) g.y += step / H;
    if (g.x != gx || g.y != gy) {
        g.x = std::clamp(g.x, 0.02f, 0.98f);
        g.y = std::clamp(g.y, 0.02f, 0.98f);
        SetGeo(m, st.zone, e, g);
    }
    if (!IsPicture(e)) return;
    HudImgSlot& img = m.cfg[st.zone].img[e - kElemImage1];
    if (in.Down('Q')) img.rotation = Wrap360(img.rotation - 2);
    if (in.Down('E')) img.rotation = Wrap360(img.rotation + 2);
    if (in.Down(vk::kOpenBracket)) img.alpha = std::clamp(img.alpha - 3, 20, 255);
    if (in.Down(vk::kCloseBracket)) img.alpha = std::clamp(img.alpha + 3, 20, 255);
}

void Wheel(HudEditorState& st, HudEditorModel m, int dir) {
    const int e = st.selElem;
    ZoneHudCfg& c = m.cfg[st.zone];
    if (e == kElemTitle) {
        c.textSize = std::clamp(c.textSize + 0.08f * dir, 0.35f, 3.0f);
    } else if (IsBar(e)) {
        ZoneHudCfg& b = e == kElemBar ? c : m.ammo[st.zone];
        b.barW = std::clamp(b.barW + 0.015f * dir, 0.03f, 0.9f);
        b.barH = std::clamp(b.barH + 0.003f * dir, 0.008f, 0.35f);
    } else if (IsPicture(e)) {
        HudImgSlot& img = c.img[e - kElemImage1];
        img.w = std::clamp(img.w + 0.015f * dir, 0.02f, 0.95f);
        img.h = std::clamp(img.h + 0.015f * dir, 0.02f, 0.95f);
    }
}

void SelectionMarks(const HudEditorState& st, HudEditorModel m, float W, float H, DrawList& out) {
    if (const ZoneHudCfg* bar = EditedFillBar(st, m)) {
        DrawFillAreaMarks(*bar, W, H, out);
        return;
    }
    const int e = st.selElem;
    if (!ElementExists(st.zone, e) || !ElementOn(m.cfg[st.zone], m.ammo[st.zone], e)) return;
    const Box b = ElementBox(m.cfg[st.zone], m.ammo[st.zone], e, W, H);
    const float s = H / 720.0f, hs = 5.5f, mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
    out.Frame(b.x0 - 3.8f, b.y0 - 3.8f, b.x1 + 3.8f, b.y1 + 3.8f, 1.8f, kSelFrame);
    const auto square = [&](float x, float y, float h, ZoneColor c) { out.Rect(x - h, y - h, x + h, y + h, c); };
    square(b.x0, b.y0, hs, kHandle);
    square(b.x1, b.y0, hs, kHandle);
    square(b.x0, b.y1, hs, kHandle);
    square(b.x1, b.y1, hs, kHandle);
    if (e != kElemTitle) {
        square(b.x0, my, 4, kEdgeHandle);
        square(b.x1, my, 4, kEdgeHandle);
        square(mx, b.y0, 4, kEdgeHandle);
        square(mx, b.y1, 4, kEdgeHandle);
    }
    if (IsPicture(e)) {
        out.Rect(mx - 1, b.y0 - 22 * s, mx + 1, b.y0, kStem);
        square(mx, b.y0 - 22 * s, hs, kKnob);
    }
}

void TopBar(HudEditorState& st, HudEditorModel m, HudUi& ui, float W, HudClose& close,
            HudEditorServices& services) {
    const float s = ui.s, y0 = 8 * s, y1 = 40 * s;
    ui.out.PanelBg(0, 0, W, 48 * s, kPanelBg);
    ui.out.Rect(0, 48 * s - 1.5f, W, 48 * s, kLine);
    static const char* const kLabels[3] = {"[1] DANGER", "[2] SAFE", "[3] HEALER"};
    float x = 8 * s;
    for (int t = 0; t < 3; ++t) {
        const bool cur = st.zone == t;
        if (ui.Button({x, y0, x + 88 * s, y1}, cur ? kTypeColors[t] : ZoneColor{42, 48, 60, 240}, kTypeColors[t],
                      kLabels[t], 0.29f, cur))
            st.zone = t;
        x += 92 * s;
    }
    x += 6 * s;
    const ZoneColor on{48, 118, 92, 245}, off{46, 52, 64, 240}, hov{65, 145, 115, 255};
    if (ui.Button({x, y0, x + 72 * s, y1}, st.snapOn ? on : off, hov, st.snapOn ? "SNAP:ON" : "SNAP:OFF", 0.28f))
        st.snapOn = !st.snapOn;
    x += 76 * s;
    if (ui.Button({x, y0, x + 70 * s, y1}, st.gridOn ? on : off, hov, st.gridOn ? "GRID:ON" : "GRID:OFF", 0.28f))
        st.gridOn = !st.gridOn;
    x += 74 * s;
    bool& invY = *m.mouseInvY;
    if (ui.Button({x, y0, x + 68 * s, y1}, invY ? ZoneColor{165, 95, 35, 245} : off, {195, 118, 45, 255},
                  invY ? "INV Y*" : "INV Y", 0.27f))
        invY = !invY;
    float r = W - 8 * s;
    if (ui.Button({r - 98 * s, y0, r, y1}, {35, 145, 70, 245}, {55, 195, 95, 255}, "SAVE & EXIT", 0.30f))
        close = HudClose::kSave;
    r -= 102 * s;
    if (ui.Button({r - 68 * s, y0, r, y1}, {62, 68, 82, 245}, {125, 130, 145, 255}, "CANCEL", 0.29f) &&
        close == HudClose::kNone)
        close = HudClose::kCancel;
    r -= 72 * s;
    if (ui.Button({r - 62 * s, y0, r, y1}, {100, 46, 52, 245}, {195, 58, 58, 255}, "RESET", 0.29f))
        services.ResetZoneType(st.zone);
}

void LeftPanel(HudEditorState& st, HudEditorModel m, HudUi& ui, float H, HudEditorServices& services) {
    const float s = ui.s;
    ui.out.PanelBg(0, 48 * s, 198 * s, H - 34 * s, kPanelBg);
    ui.out.Rect(198 * s - 1.5f, 48 * s, 198 * s, H - 34 * s, {55, 70, 95, 200});
    ui.out.Text(12 * s, 58 * s, 0.31f * s, 0.70f * s, {130, 210, 255, 255}, "LAYERS (ON/OFF)", kAlignLeft);
    ZoneHudCfg& c = m.cfg[st.zone];
    ZoneHudCfg& a = m.ammo[st.zone];
    float y = 84 * s;
    for (int i = 0; i < kHudElementCount; ++i) {
        const int e = kOrder[i];
        if (!ElementExists(st.zone, e)) continue;
        const Box row{8 * s, y, 190 * s, y + 34 * s};
        const bool sel = st.selElem == e, on = ElementOn(c, a, e);
        ui.out.Rect(row.x0, row.y0, row.x1, row.y1,
                    sel ? ZoneColor{44, 86, 132, 245} : ui.Hover(row) ? ZoneColor{38, 48, 66, 240}
                                                                     : ZoneColor{26, 32, 44, 232});
        if (sel) ui.out.Frame(row.x0, row.y0, row.x1, row.y1, 1.5f, {80, 220, 255, 255});
        const Box toggle{12 * s, y + 5 * s, 46 * s, y + 29 * s};
        if (ui.Button(toggle, on ? ZoneColor{38, 155, 82, 255} : ZoneColor{85, 42, 48, 240},
                      on ? ZoneColor{52, 195, 102, 255} : ZoneColor{130, 58, 64, 255}, on ? "ON" : "OFF", 0.24f)) {
            SetElementOn(c, a, e, !on);
            if (!on) {
                st.selElem = e;
                st.inspTab = 0;
            }
        } else if (ui.click && ui.Hover(row) && ui.cx >= toggle.x1 + 2 * s) {
            if (st.selElem != e) st.inspTab = 0;
            st.selElem = e;
        }
        ui.out.Text(54 * s, y + 9 * s, 0.28f * s, 0.66f * s, on ? ZoneColor{245, 248, 255, 255} : ZoneColor{135, 142, 158, 220},
                    ElementLayerName(st.zone, e), kAlignLeft);
        y += 40 * s;
    }
    if (st.zone == 0) {
        const Box b{10 * s, y + 4 * s - 6 * s, 188 * s, y + 24 * s};
        if (ui.Button(b, c.failBannerOn ? ZoneColor{48, 108, 72, 240} : ZoneColor{55, 58, 70, 235},
                      {68, 138, 95, 255}, c.failBannerOn ? "FAIL BANNER: ON" : "FAIL BANNER: OFF", 0.26f))
            c.failBannerOn = !c.failBannerOn;
        y = b.y1 + 8 * s;
    }
    ui.out.Rect(8 * s, y, 190 * s, y + 1, {65, 80, 105, 180});
    const float labelY = y + 10 * s;
    char label[64];
    std::snprintf(label, sizeof label, "BAR TEST: %d%%", static_cast<int>(std::lround(st.previewFill * 100)));
    ui.out.Text(12 * s, labelY, 0.28f * s, 0.64f * s, {220, 232, 250, 255}, label, kAlignLeft);
    const float tcy = labelY + 30 * s, tl = 12 * s, tr = 186 * s;
    ui.out.Rect(tl, tcy - 4 * s, tr, tcy + 4 * s, {35, 44, 60, 255});
    const float kx = tl + (tr - tl) * st.previewFill;
    ui.out.Rect(tl, tcy - 4 * s, kx, tcy + 4 * s, {60, 185, 255, 255});
    ui.out.Rect(kx - 5 * s, tcy - 9 * s, kx + 5 * s, tcy + 9 * s, {255, 255, 255, 255});
    if (ui.click && ui.cx >= tl - 6 * s && ui.cx <= tr + 6 * s && std::fabs(ui.cy - tcy) <= 12 * s) {
        st.previewAnim = false;
        st.dragMode = kDragSlider;
    }
    if (st.dragMode == kDragSlider) st.previewFill = std::clamp((ui.cx - tl) / std::max(tr - tl, 1.0f), 0.0f, 1.0f);
    const float autoTop = labelY + 48 * s;
    if (ui.Button({10 * s, autoTop, 188 * s, autoTop + 26 * s},
                  st.previewAnim ? ZoneColor{42, 138, 175, 250} : ZoneColor{44, 52, 68, 240}, {62, 168, 210, 255},
                  st.previewAnim ? "AUTO FILL: ON" : "AUTO FILL: OFF", 0.26f))
        st.previewAnim = !st.previewAnim;
    std::snprintf(label, sizeof label, "RESCAN (%dI/%dB)", services.PictureCount(), services.BarPictureCount());
    if (ui.Button({10 * s, autoTop + 34 * s, 188 * s, autoTop + 60 * s}, {58, 52, 92, 240}, {86, 76, 135, 255}, label,
                  0.26f))
        services.Rescan();
}

}  // namespace

void ResetHudEditorState(HudEditorState& state) {
    const bool grid = state.gridOn, snap = state.snapOn;
    state = HudEditorState{};
    state.gridOn = grid;
    state.snapOn = snap;
}

void HudEditorBegin(HudEditorState& st, EditorShared& shared, HudEditorModel m, HudFrameInput f, DrawList& pre) {
    const EditorInput& in = *f.in;
    const float W = f.W, H = f.H;
    UpdateVirtualMouseCursor(shared, *m.mouseInvY, W, H, in);
    if (st.textEditField != 0) {
        ZoneHudCfg& c = m.cfg[st.zone];
        char* text = st.textEditField == 2 ? c.failText : c.title;
        if (!ProcessLiveTextTyping(text, in, st.prevTypeKeys)) st.textEditField = 0;
    } else {
        if (Edge(in.Down('1'), st.prevKey1)) st.zone = 0;
        if (Edge(in.Down('2'), st.prevKey2)) st.zone = 1;
        if (Edge(in.Down('3'), st.prevKey3)) st.zone = 2;
        if (Edge(in.Down(vk::kTab), st.prevTab)) {
            if (st.zone == 0) {
                st.selElem = (st.selElem + 1) % 4;
            } else {
                int i = 0;
                while (i < kHudElementCount && kOrder[i] != st.selElem) ++i;
                st.selElem = kOrder[(i + 1) % kHudElementCount];
            }
            st.inspTab = 0;
        }
        if (Edge(in.Down('H'), st.prevKeyH)) {
            const bool shown = st.showLeft || st.showRight;
            st.showLeft = st.showRight = !shown;
        }
        if (Edge(in.Down('G'), st.prevKeyG)) st.gridOn = !st.gridOn;
    }
    if (st.previewAnim) {
        float t = static_cast<float>(in.tickMs % 4000) / 2000.0f;
        if (t > 1) t = 2 - t;
        st.previewFill = t;
    }
    pre.Rect(0, 0, W, H, {8, 12, 18, 92});
    const float s = H / 720.0f;
    if (!st.gridOn) {
        pre.Rect(W / 2, 48 * s, W / 2 + 1, H - 34 * s, {255, 255, 255, 28});
        pre.Rect(0, H / 2, W, H / 2 + 1, {255, 255, 255, 28});
    } else {
        for (int k = 1; k <= 9; ++k) {
            const std::uint8_t a = k == 5 ? 60 : 22;
            pre.Rect(k * W / 10, 0, k * W / 10 + 1, H, {255, 255, 255, a});
            pre.Rect(0, k * H / 10, W, k * H / 10 + 1, {255, 255, 255, a});
        }
    }
    if (st.selElem > 4 || !ElementExists(st.zone, st.selElem)) st.selElem = st.selElem > 4 ? 0 : 1;
}

HudClose HudEditorEnd(HudEditorState& st, EditorShared& shared, HudEditorModel m, HudFrameInput f,
                      HudEditorServices& services, DrawList& post) {
    const EditorInput& in = *f.in;
    const float W = f.W, H = f.H, s = H / 720.0f;
    const MouseButtons mouse{in.Down(vk::kLButton) || in.hostLeft, false, false, in.wheelUp, in.wheelDown};
    const bool enter = in.Down(vk::kReturn);
    const ClickEdges edges = TakeClickEdges(shared, mouse.left, enter);
    const float cx = shared.curX, cy = shared.curY;
    HudUi ui{post, s, cx, cy, edges.click};

    if (st.textEditField == 2) {
        const ZoneHudCfg& c = m.cfg[st.zone];
        int n = 0;
        while (n < kHudTextSize && c.failText[n]) ++n;
        const float bw = std::max((36 + 11.5f * n) * s, 260 * s), top = 0.26f * H;
        post.Rect((W - bw) / 2, top, (W + bw) / 2, top + 38 * s, {140, 18, 18, 225});
        post.Frame((W - bw) / 2, top, (W + bw) / 2, top + 38 * s, 2, {255, 200, 70, 240});
        char line[kHudTextSize + 2];
        std::snprintf(line, sizeof line, "%s%s", c.failText, (in.tickMs / 420) % 2 ? " " : "|");
        post.Text(W / 2, top + 8 * s, 0.50f * s, 1.02f * s, {255, 245, 240, 255}, line);
    }
    SelectionMarks(st, m, W, H, post);
    if (st.dragMode == kDragMove && (st.snappedX || st.snappedY)) {
        const Box canvas = HudCanvasArea(st, W, H);
        const Geo g = GetGeo(m, st.zone, st.selElem);
        if (st.snappedX) post.Rect(g.x * W - 0.5f, canvas.y0, g.x * W + 0.5f, canvas.y1, kGuide);
        if (st.snappedY) post.Rect(canvas.x0, g.y * H - 0.5f, canvas.x1, g.y * H + 0.5f, kGuide);
    }

    HudClose close = HudClose::kNone;
    TopBar(st, m, ui, W, close, services);
    if (st.showLeft) LeftPanel(st, m, ui, H, services);
    if (st.showRight) {
        post.PanelBg(W - 248 * s, 48 * s, W, H - 34 * s, kPanelBg);
        post.Rect(W - 248 * s, 48 * s, W - 248 * s + 1.5f, H - 34 * s, {55, 70, 95, 200});
        DrawHudInspector(st, m, ui, services, W, H);
    }
    post.PanelBg(0, H - 34 * s, W, H, kPanelBg);
    post.Rect(0, H - 34 * s, W, H - 34 * s + 1.5f, kLine);
    char help[kDrawTextSize];
    std::snprintf(help, sizeof help,
                  "Layer: %s | Drag: Move | 8 Handles/Wheel: Resize | Arrows: Nudge | TAB: Next | H: Hide UI | G: "
                  "Grid | Q/E: Rot | ENTER: Save",
                  ElementHelpName(st.zone, st.selElem));
    post.Text(W / 2, H - 34 * s + 9 * s, 0.27f * s, 0.64f * s, {225, 238, 255, 255}, help);

    // Canvas input.
    if (edges.release) {
        st.dragMode = kDragNone;
        st.snappedX = st.snappedY = false;
    }
    if (st.textEditField == 0) {
        if (edges.click && st.dragMode == kDragNone && HudCanvasArea(st, W, H).Contains(cx, cy))
            CanvasClick(st, m, cx, cy, W, H);
        if (mouse.left && st.dragMode != kDragNone && st.dragMode != kDragSlider) ApplyDrag(st, m, cx, cy, W, H);
        HeldKeys(st, m, in, W, H);
        if (Edge(in.Down(vk::kDelete), st.prevDel) && ElementExists(st.zone, st.selElem))
            SetElementOn(m.cfg[st.zone], m.ammo[st.zone], st.selElem, false);
        if (mouse.wheelUp) Wheel(st, m, 1);
        if (mouse.wheelDown) Wheel(st, m, -1);
    }
    DrawProArrowCursor(post, cx, cy, s);

    if (edges.graceOver && edges.enterEdge && st.textEditField == 0) close = HudClose::kSave;
    if (!edges.graceOver) close = HudClose::kNone;
    if (close != HudClose::kNone) {
        st.dragMode = kDragNone;
        st.open = false;
    }
    shared.prevLBtn = mouse.left;
    shared.prevEnter = enter;
    return close;
}

}  // namespace mod_zones
