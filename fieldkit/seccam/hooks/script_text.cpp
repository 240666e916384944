/*
 * Draws the security-camera layer within the host's script-text pass. The hook first runs the
 * target it displaced, then picks one of two drawings from the shared module state: the CCTV
 * overlay while it is shown, otherwise the detection meter. Both draw through a canvas that turns
 * rectangles and texts into host draw calls.
 */
#include "seccam/hooks/script_text.h"

#include "common/host/clock.h"
#include "common/host/draw2d.h"
#include "common/host/screen.h"
#include "common/host/text.h"
#include "common/host/worldclock.h"
#include "seccam/core/overlay.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

constexpr float kNoWrap = 9999.0f;

// The overlay's canvas on the host's rectangle and text routines.
class HostCanvas final : public core::CctvCanvas {
public:
    void Rect(float x1, float y1, float x2, float y2, core::Rgba c) override {
        host::draw2d::FillRect({x1, y1, x2, y2}, {c.r, c.g, c.b, c.a});
    }
    // DrawCctvText: the full text state, then the queued print.
    void Text(float x, float y, float scaleX, float scaleY, core::TextAlign align, core::Rgba c,
              const char* text) override {
        namespace t = host::text;
        // The whole text state is set again for each string, so a text does not depend on what an
        // earlier print left behind.
        t::SetScale(scaleX, scaleY);
        t::SetFontStyle(1);
        t::SetProportional(true);
        t::SetJustify(false);
        t::SetBackground(false, false);
        t::SetAlignment(align);
        t::SetWrapX(kNoWrap);
        t::SetCentreSize(kNoWrap);
        t::SetOutline(1);
        t::SetDropColor({0, 0, 0, 200});
        t::SetColor({c.r, c.g, c.b, c.a});
        t::Print(x, y, text);
    }
    void FlushText() override { host::text::DrawQueued(); }
};

}  // namespace

void __cdecl Hook_DrawScriptText(int flag) {
    if (auto previous = reinterpret_cast<void(__cdecl*)(int)>(g_scriptTextHook.prevTarget)) previous(flag);
    // Only the low byte of the flag counts: 0x100 still draws, 1 does not. The previous target has
    // run by now, so switching the module off leaves its drawing intact.
    if ((flag & 0xFF) != 0 || !g_enabled) return;
    const std::int32_t width = host::screen::Width(), height = host::screen::Height();
    if (width <= 0 || height <= 0) return;
    HostCanvas canvas;
    const auto W = static_cast<float>(width), H = static_cast<float>(height);
    if (g_overlay.shown) {
        core::DrawCctvOverlay(canvas, W, H, host::clock::GameTimeMs(), g_overlay,
                              {host::worldclock::Hours(), host::worldclock::Minutes()}, g_noiseSeed);
    } else {
        core::DrawDetectionMeter(canvas, W, H, g_suspicion);
    }
}

}  // namespace mod_seccam
