/*
 * Polls the keyboard and mouse into an EditorInput, and turns a finished DrawList into host calls
 * in list order. The kind of a command decides how its v array is read: corners, tile indices or a
 * text position. Text commands hold an index into the list's separate label array.
 */
#include "zones/host_view/editor_io.h"

#include <windows.h>

#include "common/host/draw2d.h"
#include "common/host/mouse.h"
#include "common/host/radar.h"
#include "common/host/text.h"
#include "zones/editors/editor_state.h"

namespace mod_zones {

namespace {

constexpr host::CRGBA kTextOutline{0, 0, 0, 220};
constexpr float kNoWrap = 4000.0f;

host::CRGBA ToHost(ZoneColor c) { return {c.r, c.g, c.b, c.a}; }

void PrintText(const DrawCmd& cmd, const DrawLabel& text) {
    namespace t = host::text;
    // Each of these settings is written before every Print, so values left by other text, such as
    // the banner's, do not leak into the label.
    t::SetBackground(false, false);
    t::SetProportional(true);
    t::SetFontStyle(1);
    t::SetAlignment(text.align == kAlignLeft ? 1 : 0);
    t::SetWrapX(kNoWrap);
    t::SetCentreSize(kNoWrap);
    t::SetDropShadow(0);
    t::SetOutline(1);
    t::SetDropColor(kTextOutline);
    t::SetScale(text.scaleX, text.scaleY);
    t::SetColor(ToHost(cmd.color));
    t::Print(cmd.v[0], cmd.v[1], text.text);
}

}  // namespace

void ReadEditorInput(EditorInput& in) {
    // Bit 0x8000 means the key is down now; the other bits are ignored. Virtual-key codes start at
    // 1, so entry 0 is cleared by hand.
    for (int k = 1; k < 256; ++k) in.keys[k] = (GetAsyncKeyState(k) & 0x8000) != 0;
    in.keys[0] = false;
    in.mouseDx = host::mouse::MoveX();
    in.mouseDy = host::mouse::MoveY();
    in.hostLeft = host::mouse::LeftButton();
    in.hostRight = host::mouse::RightButton();
    in.hostMiddle = host::mouse::MiddleButton();
    in.wheelUp = host::mouse::WheelUp();
    in.wheelDown = host::mouse::WheelDown();
    in.tickMs = GetTickCount();
}

void FillScreenRect(float x0, float y0, float x1, float y1, ZoneColor color) {
    host::draw2d::FillRect({x0, y0, x1, y1}, ToHost(color));
}

void ReplayDrawList(const DrawList& list) {
    for (int i = 0; i < list.count; ++i) {
        const DrawCmd& c = list.cmds[i];
        switch (c.kind) {
            case DrawKind::kRect: FillScreenRect(c.v[0], c.v[1], c.v[2], c.v[3], c.color); break;
            case DrawKind::kPanelBg: DrawHudMenuPanelBg(c.v[0], c.v[1], c.v[2], c.v[3], c.color, c.color.a); break;
            case DrawKind::kQuad: {
                const float p[8] = {c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7]};
                host::radar::FillQuad(p, ToHost(c.color));
                break;
            }
            case DrawKind::kTile:
                // The first two values are whole tile indices stored as floats; the other four are
                // the target rectangle.
                host::radar::DrawMapTile(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]),
                                         {c.v[2], c.v[3], c.v[4], c.v[5]});
                break;
            case DrawKind::kText:
                // A text index outside the label array skips the command instead of reading past
                // the stored labels.
                if (c.textIndex >= 0 && c.textIndex < list.textCount) PrintText(c, list.texts[c.textIndex]);
                break;
        }
    }
}

}  // namespace mod_zones
