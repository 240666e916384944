// The screen tint, the HUD panel choice with its bar values, and the failure banner layout.
#include <cstring>

#include "zone_frame_steps.h"

namespace mod_zones {

namespace {

constexpr std::uint8_t kOwnColorTintAlpha = 74;
constexpr float kTintRisePerSec = 3.5f;
constexpr float kTintFallPerSec = 3.0f;
constexpr float kTintClearBelow = 0.001f;
constexpr float kTintDrawAbove = 0.01f;

// Tint colours of the FX settings 2 .. 13.
constexpr ZoneColor kFxColors[12] = {
    {225, 30, 30, 80},  {245, 130, 30, 76}, {240, 210, 35, 66}, {40, 210, 80, 72},
    {40, 200, 230, 74}, {45, 110, 245, 76}, {175, 65, 240, 76}, {245, 75, 175, 76},
    {8, 8, 12, 125},    {245, 245, 250, 62}, {145, 235, 45, 72}, {155, 20, 45, 86},
};

// Above this level the draining bar keeps the danger panel up; the lower kFailBarHidden decides
// whether the bar itself is shown.
constexpr float kDrainingBarVisible = 0.01f;
constexpr float kFailBarHidden = 0.005f;
constexpr float kIntactVehicleHealth = 1000.0f;
constexpr float kFullAmmo = 250.0f;
// These periods scale the progress bars below: a full bar means a whole period has passed since
// the last tick.
constexpr float kSafeTickSec = 2.0f;
constexpr float kHealTickSec = 1.5f;

constexpr float kHudLines = 720.0f;
constexpr ZoneColor kBannerFill{140, 18, 18, 220};
constexpr ZoneColor kBannerBorder{255, 255, 255, 220};
constexpr float kBannerBorderPx = 2.0f;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Colour of an FX setting; false for "no tint".
bool FxColor(int setting, int paletteIndex, ZoneColor& out) {
    // Setting 1 takes the zone's own palette colour, whose alpha is replaced because the palette
    // entries are opaque.
    if (setting == 1) {
        out = PaletteColor(paletteIndex);
        out.a = kOwnColorTintAlpha;
        return true;
    }
    if (setting < 2 || setting > 13) return false;
    // Settings start at 2 in this table, so setting 2 reads entry 0 and setting 13 reads entry 11.
    out = kFxColors[setting - 2];
    return out.a != 0;
}

float HealthFraction(float health, float maxHealth) {
    // Unusable readings give a full bar rather than an empty one, and the lower bound on maxHealth
    // also rules out dividing by zero.
    if (!frame_steps::IsFinite(health) || !frame_steps::IsFinite(maxHealth) || maxHealth < 50) return 1;
    return Clamp01(health / maxHealth);
}

float TickProgress(std::uint32_t lastTick, std::uint32_t now, float periodSec) {
    // A zero stamp means the timer is not running, which shows as full.
    if (lastTick == 0) return 1;
    // Unsigned subtraction stays right when the millisecond clock wraps. 500 ms into a 2 s period
    // gives 0.25.
    return Clamp01(static_cast<float>(now - lastTick) / 1000.0f / periodSec);
}

}  // namespace

namespace frame_steps {

// Picks one tint by priority, danger before healer before safe, then moves its strength towards 1
// or 0 over time. A zone whose setting is below 1 is passed over, so a lower-priority zone can
// still supply the tint.
bool UpdateTint(ZoneRuntime& rt, const FrameContext& ctx, ScreenSize screen, TintDraw& out) {
    int setting = 0;
    int palette = 0;
    if (rt.inDangerNow && ctx.fx.dangerFx >= 1) {
        setting = ctx.fx.dangerFx;
        palette = ctx.colorOf[kZoneDanger];
    } else if (rt.inHealerNow && ctx.fx.healerFx >= 1) {
        setting = ctx.fx.healerFx;
        palette = ctx.colorOf[kZoneHealer];
    } else if (rt.inSafeNow && ctx.fx.safeFx >= 1 && ctx.fx.safeFx <= 13) {
        setting = ctx.fx.safeFx;
        palette = ctx.colorOf[kZoneSafe];
    }

    ZoneColor color{};
    if (FxColor(setting, palette, color)) {
        // The colour switches at once while the strength carries on, so passing from one tinted
        // zone to another does not restart the fade. A full rise takes about 0.29 s and a full
        // fall about 0.33 s.
        rt.fxActiveRGBA = color;
        rt.fxAlpha += kTintRisePerSec * ctx.dt;
        if (rt.fxAlpha > 1) rt.fxAlpha = 1;
    } else {
        rt.fxAlpha -= kTintFallPerSec * ctx.dt;
        if (rt.fxAlpha < 0) rt.fxAlpha = 0;
        // The old colour is kept during the fade, since it is still being drawn, and dropped once
        // the strength is practically zero.
        if (rt.fxAlpha <= kTintClearBelow) rt.fxActiveRGBA = {};
    }

    if (rt.fxActiveRGBA.a == 0 || rt.fxAlpha <= kTintDrawAbove) return false;
    // Strength scales the colour's own alpha: 0.5 with alpha 80 draws at 40. Very small products
    // truncate to 0 and draw nothing.
    const int alpha = static_cast<int>(rt.fxAlpha * static_cast<float>(rt.fxActiveRGBA.a));
    if (alpha <= 0) return false;
    out = {0, static_cast<float>(screen.height), static_cast<float>(screen.width), 0, rt.fxActiveRGBA};
    out.color.a = static_cast<std::uint8_t>(alpha);
    return true;
}

int ChoosePanel(const ZoneRuntime& rt, const FrameContext& ctx) {
    if (rt.inDangerNow && ctx.graceOver) return kZoneDanger;
    if (rt.inHealerNow && ctx.graceOver) return kZoneHealer;
    if (rt.inSafeNow && ctx.graceOver) return kZoneSafe;
    // In fail mode 3 the danger panel outlasts the zone while the bar is above 0.01. This test
    // does not wait for the grace to end.
    if (ctx.fx.dangerFail == 3 && rt.dangerBar > kDrainingBarVisible) return kZoneDanger;
    return -1;
}

ZonePanelFrame MakePanelFrame(const ZoneRuntime& rt, const FrameContext& ctx, int panel, const PlayerSample& player,
                              float health, float vehicleHealth, std::uint32_t realNowMs, ScreenSize screen) {
    // Zeroed bars count as not shown, so each path below fills in just the bars it wants.
    ZonePanelFrame f{};
    f.zoneType = panel;
    f.enteredMs = rt.hudZoneEnterMs;
    f.secondsShown = static_cast<float>(realNowMs - rt.hudZoneEnterMs) / 1000.0f;
    f.screenWidth = screen.width;
    f.screenHeight = screen.height;
    f.scale = static_cast<float>(screen.height) / kHudLines;

    const float healthValue = HealthFraction(health, player.maxHealth);
    if (panel == kZoneDanger) {
        // Fail mode 4 has no danger bar; the panel goes out with both bars hidden.
        if (ctx.fx.dangerFail == 4) return f;
        if (ctx.fx.dangerFail == 3) {
            const float bar = Clamp01(rt.dangerBar);
            f.mainBar = {bar > kFailBarHidden, bar};
        } else if (rt.vehDmgActiveNow && player.inVehicle && player.vehicle.validSlot) {
            // Vehicle health is measured against 1000, so 650 fills 0.65 of the bar.
            f.mainBar = {true, Clamp01(vehicleHealth / kIntactVehicleHealth)};
        } else {
            f.mainBar = {true, healthValue};
        }
        return f;
    }

    const bool safe = panel == kZoneSafe;
    const int hpAmount = safe ? ctx.fx.safeHp : ctx.fx.healHp;
    const int ammoAmount = safe ? ctx.fx.safeAmmo : ctx.fx.healAmmo;
    // A bar appears only if the zone is set to give that resource; an amount of 0 leaves it
    // hidden.
    if (hpAmount > 0) f.mainBar = {true, healthValue};
    if (ammoAmount > 0) {
        float value;
        // Slots 2 to 8 show ammunition against 250, so 100 rounds give 0.4. For other slots the
        // bar shows the time since the zone's last tick instead.
        if (player.weaponSlot >= 2 && player.weaponSlot <= 8) {
            value = static_cast<float>(player.slotAmmo) / kFullAmmo;
            if (value > 1) value = 1;
        } else {
            value = safe ? TickProgress(rt.lastSafeTickMs, ctx.now, kSafeTickSec)
                         : TickProgress(rt.lastHealTickMs, ctx.now, kHealTickSec);
        }
        f.ammoBar = {true, value};
    }
    return f;
}

}  // namespace frame_steps

BannerDraw LayoutBanner(const char* text, ScreenSize screen) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float s = height / kHudLines;
    // Width is estimated from the character count, with 36 units of padding. At 720 lines, 20
    // characters need 266 pixels, while 19 need 254.5 and get the 260 minimum.
    const float textWidth = static_cast<float>(std::strlen(text)) * 11.5f * s + 36.0f * s;
    const float boxWidth = textWidth > 260.0f * s ? textWidth : 260.0f * s;
    const float x0 = (width - boxWidth) / 2;
    const float x1 = x0 + boxWidth;
    const float y0 = 0.24f * height;
    const float y1 = y0 + 38.0f * s;
    const float b = kBannerBorderPx;

    BannerDraw d{};
    // Rectangles here are ordered left, bottom, right, top, with y growing downwards, so the
    // larger y comes first.
    const float fill[4] = {x0, y1, x1, y0};
    // The four strips lie inside the box, and their 2 pixel thickness does not scale with the
    // screen.
    const float borders[4][4] = {
        {x0, y0 + b, x1, y0},  // top
        {x0, y1, x1, y1 - b},  // bottom
        {x0, y1, x0 + b, y0},  // left
        {x1 - b, y1, x1, y0},  // right
    };
    std::memcpy(d.fill, fill, sizeof fill);
    std::memcpy(d.borders, borders, sizeof borders);
    d.fillColor = kBannerFill;
    d.borderColor = kBannerBorder;
    d.textX = width / 2;
    d.textY = y0 + 8.0f * s;
    d.scaleX = 0.5f * s;
    d.scaleY = 1.02f * s;
    d.text = text;
    return d;
}

}  // namespace mod_zones
