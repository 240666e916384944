/*
 * Draws the editor's controls and tests them against the cursor in the same call, keeping no
 * widget state between frames. HudUi::Button is the base for the clickable rows, except the colour
 * squares, which test the cursor themselves. Each HudStack method places its row at the current y
 * and then moves y down, so calls must follow the order on screen. Values belong to the caller and
 * are changed in place.
 */
#include "hud_widgets.h"

#include <algorithm>

namespace mod_zones {

namespace {

constexpr ZoneColor kWhiteText{255, 255, 255, 255}, kMarkFrame{255, 255, 255, 245},
    kStepBtn{44, 52, 68, 245}, kStepHover{72, 88, 115, 255}, kStepBar{24, 30, 42, 235},
    kPickBtn{62, 52, 105, 245}, kPickHover{92, 76, 152, 255}, kPickField{32, 28, 52, 240};

}  // namespace

bool HudUi::Button(const Box& b, ZoneColor normal, ZoneColor hover, const char* label, float k, bool marked) {
    const bool h = Hover(b);
    out.Rect(b.x0, b.y0, b.x1, b.y1, h ? hover : normal);
    if (marked) {
        // The gap and thickness are plain pixels, not scaled, so the mark reaches 3.3 pixels
        // beyond the button on each side at any resolution.
        const float g = 1.5f, t = 1.8f;
        out.Frame(b.x0 - g - t, b.y0 - g - t, b.x1 + g + t, b.y1 + g + t, t, kMarkFrame);
    }
    out.Text((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 - 7.5f * s, k * s, 2.25f * k * s, kWhiteText, label);
    return h && click;
}

bool HudStack::Stepper(const char* name, int& value, int step, int lo, int hi) {
    const float s = ui.s, h = 24 * s, bw = 28 * s;
    char label[kDrawTextSize];
    // The label is formatted before the buttons are handled, so a click shows its new value on the
    // next frame.
    std::snprintf(label, sizeof label, "%s: %d", name, value);
    const int before = value;
    // The range is applied only on a click. With a step of 15 and a lower limit of 20, 30 goes
    // down to 20, and the next plus gives 35, not 30.
    if (ui.Button({x, y, x + bw, y + h}, kStepBtn, kStepHover, "-", 0.4f)) value = std::clamp(value - step, lo, hi);
    if (ui.Button({x + w - bw, y, x + w, y + h}, kStepBtn, kStepHover, "+", 0.4f))
        value = std::clamp(value + step, lo, hi);
    ui.out.Rect(x + bw + 3 * s, y, x + w - bw - 3 * s, y + h, kStepBar);
    ui.out.Text(x + w / 2, y + 5 * s, 0.26f * s, 0.62f * s, {240, 245, 255, 255}, label);
    y += h + 6 * s;
    // A click at the limit changes nothing and therefore reports false.
    return value != before;
}

bool HudStack::Cycler(const char* name, const char* const* names, int& value, int count) {
    const float s = ui.s, h = 24 * s, bw = 26 * s;
    // An out-of-range value must be corrected before it indexes the names. This happens without a
    // click and is not reported, because `before` is taken afterwards; count must be at least 1.
    value = std::clamp(value, 0, count - 1);
    char label[kDrawTextSize];
    std::snprintf(label, sizeof label, "%s: %s", name, names[value]);
    const int before = value;
    // Adding count first keeps the remainder from going negative: with four names, 0 steps back to
    // 3.
    if (ui.Button({x, y, x + bw, y + h}, kStepBtn, kStepHover, "<", 0.4f)) value = (value + count - 1) % count;
    if (ui.Button({x + w - bw, y, x + w, y + h}, kStepBtn, kStepHover, ">", 0.4f)) value = (value + 1) % count;
    ui.out.Rect(x + bw + 3 * s, y, x + w - bw - 3 * s, y + h, kStepBar);
    ui.out.Text(x + w / 2, y + 5 * s, 0.25f * s, 0.60f * s, {245, 248, 255, 255}, label);
    y += h + 6 * s;
    return value != before;
}

bool HudStack::ColorRow(const char* label, int& color) {
    const float s = ui.s;
    if (label) ui.out.Text(x, y, 0.26f * s, 0.60f * s, {195, 210, 235, 255}, label, kAlignLeft);
    const float top = y + 17 * s;
    // Twelve squares share the row with eleven gaps of 2.5 units, 27.5 in all; a width of 228 at
    // scale 1 leaves about 16.7 for each square.
    const float sw = (w - 27.5f * s) / 12;
    const int before = color;
    for (int i = 0; i < 12; ++i) {
        const float x0 = x + i * (sw + 2.5f * s);
        const Box b{x0, top, x0 + sw, top + sw};
        ZoneColor c = PaletteColor(i);
        // The squares are drawn opaque whatever alpha the palette entry carries.
        c.a = 255;
        ui.out.Rect(b.x0, b.y0, b.x1, b.y1, c);
        if (i == color) ui.out.Frame(b.x0 - 3.5f, b.y0 - 3.5f, b.x1 + 3.5f, b.y1 + 3.5f, 2, kWhiteText);
        if (ui.click && ui.Hover(b)) color = i;
    }
    y = top + sw + 9 * s;
    return color != before;
}

void HudStack::Tabs(const char* left, const char* right, int& tab) {
    const float s = ui.s, h = 24 * s, bw = (w - 4 * s) / 2;
    const ZoneColor active{42, 108, 168, 255}, idle{28, 34, 48, 235}, hover{58, 135, 205, 255};
    // The tab changes during the call, so a caller that reads it right after draws the new page in
    // the same frame.
    if (ui.Button({x, y, x + bw, y + h}, tab == 0 ? active : idle, hover, left, 0.27f, tab == 0)) tab = 0;
    if (ui.Button({x + bw + 4 * s, y, x + w, y + h}, tab == 1 ? active : idle, hover, right, 0.27f, tab == 1)) tab = 1;
    y += h + 8 * s;
}

// Only the direction is returned; the caller moves through its catalog, so the field still shows
// the old name in the frame of the click.
int HudStack::Picker(const char* field, float arrowWidth) {
    const float s = ui.s, h = 24 * s, bw = arrowWidth * s;
    int step = 0;
    if (ui.Button({x, y, x + bw, y + h}, kPickBtn, kPickHover, "<", 0.4f)) step = -1;
    if (ui.Button({x + w - bw, y, x + w, y + h}, kPickBtn, kPickHover, ">", 0.4f)) step = 1;
    ui.out.Rect(x + bw + 2 * s, y, x + w - bw - 2 * s, y + h, kPickField);
    ui.out.Text(x + w / 2, y + 5 * s, 0.25f * s, 0.60f * s, kWhiteText, field);
    y += h + 6 * s;
    return step;
}

bool HudStack::Single(const char* label, ZoneColor normal, ZoneColor hover, bool marked) {
    const float h = 24 * ui.s;
    const bool clicked = ui.Button({x, y, x + w, y + h}, normal, hover, label, 0.27f, marked);
    y += h + 6 * ui.s;
    return clicked;
}

int HudStack::Pair(const char* left, const char* right, ZoneColor normal, ZoneColor hover, bool markLeft,
                   bool markRight) {
    const float s = ui.s, h = 24 * s, bw = (w - 4 * s) / 2;
    int clicked = 0;
    if (ui.Button({x, y, x + bw, y + h}, normal, hover, left, 0.26f, markLeft)) clicked = 1;
    // A null right label leaves that half empty, but the row keeps its height.
    if (right && ui.Button({x + bw + 4 * s, y, x + w, y + h}, normal, hover, right, 0.26f, markRight)) clicked = 2;
    y += h + 8 * s;
    return clicked;
}

void HudStack::Header(const char* text) {
    ui.out.Text(x, y, 0.31f * ui.s, 0.70f * ui.s, {130, 210, 255, 255}, text, kAlignLeft);
    y += 24 * ui.s;
}

}  // namespace mod_zones
