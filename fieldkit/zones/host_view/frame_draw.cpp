// The screen tint and the failure banner on the host's rectangle and text routines.
#include "zones/host_view.h"

#include "common/host/draw2d.h"
#include "common/host/text.h"

namespace mod_zones {

namespace {

constexpr host::CRGBA kBannerOutline{0, 0, 0, 220};
constexpr host::CRGBA kBannerText{255, 240, 240, 255};
constexpr int kBannerFont = 1;
constexpr int kCentred = 0;
constexpr float kNoWrap = 4000.0f;

host::CRGBA ToHost(ZoneColor c) { return {c.r, c.g, c.b, c.a}; }

// The array reference accepts exactly four floats, so an array of another length does not compile.
void Fill(const float (&r)[4], ZoneColor color) {
    host::draw2d::FillRect({r[0], r[1], r[2], r[3]}, ToHost(color));
}

}  // namespace

void DrawTint(const TintDraw& tint) {
    host::draw2d::FillRect({tint.x1, tint.y1, tint.x2, tint.y2}, ToHost(tint.color));
}

void DrawBanner(const BannerDraw& banner) {
    // The order matters: the borders go over the fill. The text is printed last and appears with
    // the DrawFrameText call that ends the zones frame.
    Fill(banner.fill, banner.fillColor);
    for (const auto& border : banner.borders) Fill(border, banner.borderColor);
    namespace t = host::text;
    // The editors and the HUD set the same host text state with their own values, so the banner
    // sets all it needs before printing.
    t::SetBackground(false, false);
    t::SetProportional(true);
    t::SetFontStyle(kBannerFont);
    t::SetAlignment(kCentred);
    t::SetWrapX(kNoWrap);
    t::SetCentreSize(kNoWrap);
    t::SetDropShadow(0);
    t::SetOutline(1);
    t::SetDropColor(kBannerOutline);
    t::SetScale(banner.scaleX, banner.scaleY);
    t::SetColor(kBannerText);
    t::Print(banner.textX, banner.textY, banner.text);
}

}  // namespace mod_zones
