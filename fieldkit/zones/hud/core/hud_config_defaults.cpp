/*
 * Holds the display names of the enumerated settings and builds the default panel records.
 * MakeDefaultHudCfg starts from a zeroed record and fills it from common values plus a row chosen
 * by zone type. MakeDefaultAmmoHudCfg then takes such a record and replaces its bar settings, so
 * the zone record has to exist first.
 */
#include "hud_config_model.h"

#include "text_copy.h"

namespace mod_zones {

const char* const kFontNames[4] = {"GOTHIC", "SUBTITLE", "MENU", "PRICEDOWN"};
const char* const kAlignNames[3] = {"CENTER", "LEFT", "RIGHT"};
const char* const kHudAnimNames[8] = {"NONE", "FADE IN", "SLIDE TOP", "SLIDE LEFT",
                                      "ZOOM POP", "PULSE ALERT", "SHAKE WARN", "FLOAT BREATHE"};
// Must stay in the order of BarStyle, because the stored number is the index; reordering would
// rename saved settings.
const char* const kBarStyleNames[10] = {"GTA CLASSIC", "GTA V SEG", "MODERN GLASS", "CIRCLE RING",
                                        "CIRCLE PIE", "TRIANGLE", "TRAPEZOID", "PENTAGON",
                                        "HEXAGON", "CUSTOM PNG"};
const char* const kCavStyleNames[6] = {"SOLID", "GRADIENT 2C", "HAZARD STRIPES",
                                       "GLOSSY GLOW", "SEGMENTED 10", "CUSTOM FILL PNG"};
const char* const kBarAnimNames[10] = {"STATIC", "SCROLL FLOW", "SHIMMER WAVE", "PULSE GLOW",
                                       "HEARTBEAT", "PLASMA WAVE", "SCANLINE LASER", "FIRE HEAT",
                                       "RAINBOW CHROMA", "GLITCH CYBER"};
// Same numbering as the direction switch in GeoBarPainter::TraceOutline, where 2 runs from the
// bottom up.
const char* const kBarDirNames[4] = {"L -> R", "R -> L", "B -> T", "T -> B"};
const char* const kCavModeNames[3] = {"AUTO+BEHIND", "BOX BEHIND", "BOX FRONT"};
// From 1 on, entry n carries the name of bar style n + 2: 1 is the ring, style 3.
const char* const kCavShapeNames[7] = {"AUTO/RECT", "CIRCLE RING", "CIRCLE PIE", "TRIANGLE",
                                       "TRAPEZOID", "PENTAGON", "HEXAGON"};

namespace {

// Per zone type: danger, safe, healer.
struct TypeDefaults {
    int boxColor;
    int entryAnim;
    const char* title;
    const char* failText;
    int barColor;
    int barStyle;
    int barPercent;
    int fillPattern;
    int barAnim;
    int barColor2;
    int ammoBarOn;
};

constexpr TypeDefaults kTypeDefaults[kZoneTypeCount] = {
    {0, kEntryPulseAlert, "DANGER ZONE - TAKING DAMAGE!", "ZONE VIOLATION - MISSION FAILED!",
     0, kStyleClassic, 0, kPatternHazard, kAnimHeartbeat, 2, 0},
    {3, kEntryFadeIn, "SAFE ZONE - PROTECTED", "LEFT SAFE ZONE - MISSION FAILED!",
     3, kStyleGlass, 1, kPatternGradient, kAnimPulseGlow, 4, 1},
    {4, kEntryFadeIn, "HEALER ZONE - RESTORING", "ZONE VIOLATION!",
     4, kStyleGlass, 1, kPatternGradient, kAnimShimmer, 6, 1},
};

// The zeroed slot starts switched off, without a name or rotation; just its placement and look are
// preset, ready for when a picture is named.
HudImgSlot DefaultImgSlot(float x) {
    HudImgSlot slot{};
    slot.x = x;
    slot.y = 0.3f;
    slot.w = 0.16f;
    slot.h = 0.16f;
    slot.alpha = 240;
    slot.tint = kWhite;
    slot.keepAspect = 1;
    return slot;
}

}  // namespace

ZoneHudCfg MakeDefaultHudCfg(int zoneType) {
    const TypeDefaults& d = kTypeDefaults[zoneType >= 0 && zoneType < kZoneTypeCount ? zoneType : 0];
    // Zeroing leaves the picture names empty and is what gives unlisted fields their value.
    ZoneHudCfg c{};
    c.textOn = 1;
    c.barOn = 1;
    c.failBannerOn = 1;
    c.textX = 0.5f;
    c.textY = 0.11f;
    c.textSize = 1.0f;
    c.textColor = kWhite;
    c.textAlpha = 255;
    c.textFont = 1;
    c.textAlign = 0;
    c.textOutline = 1;
    c.textShadow = 0;
    c.boxOn = 1;
    c.boxColor = d.boxColor;
    c.boxAlpha = 175;
    c.boxBorder = 1;
    c.boxPadX = 18;
    c.boxPadY = 8;
    c.entryAnim = d.entryAnim;
    CopyText(c.title, d.title);
    CopyText(c.failText, d.failText);
    c.barX = 0.5f;
    c.barY = 0.175f;
    c.barW = 0.26f;
    c.barH = 0.022f;
    c.barColor = d.barColor;
    c.barStyle = d.barStyle;
    c.barDir = 0;
    c.barAlpha = 245;
    c.barTrackAlpha = 200;
    c.barBorder = 2;
    c.barPercent = d.barPercent;
    c.fillMode = 0;
    c.fillPattern = d.fillPattern;
    c.barAnim = d.barAnim;
    c.barMetal = 0;
    c.fillShape = 0;
    c.barColor2 = d.barColor2;
    c.fillX1 = 0.05f;
    c.fillY1 = 0.15f;
    c.fillX2 = 0.95f;
    c.fillY2 = 0.85f;
    c.img[0] = DefaultImgSlot(0.5f);
    c.img[1] = DefaultImgSlot(0.32f);
    return c;
}

ZoneHudCfg MakeDefaultAmmoHudCfg(const ZoneHudCfg& zoneCfg, int zoneType) {
    const TypeDefaults& d = kTypeDefaults[zoneType >= 0 && zoneType < kZoneTypeCount ? zoneType : 0];
    // Text, box and free pictures are carried over as they are in zoneCfg at the time of the call;
    // later changes to the zone record do not reach this copy.
    ZoneHudCfg c = zoneCfg;
    c.barOn = d.ammoBarOn;
    c.barX = 0.5f;
    // 0.043 below the zone bar's default of 0.175, nearly twice the 0.022 height, so the two
    // default bars do not overlap.
    c.barY = 0.218f;
    c.barW = 0.26f;
    c.barH = 0.022f;
    c.barColor = 1;
    c.barStyle = kStyleGlass;
    c.barDir = 0;
    c.barAlpha = 245;
    c.barTrackAlpha = 200;
    c.barBorder = 2;
    c.barPercent = 1;
    // The copy may have brought picture names from the zone bar. Ending the string at its first
    // character is enough to empty it.
    c.barFillImage[0] = '\0';
    c.barImage[0] = '\0';
    c.fillMode = 0;
    c.fillPattern = kPatternGradient;
    c.barAnim = kAnimShimmer;
    c.barMetal = 1;
    c.fillShape = 0;
    c.barColor2 = 2;
    c.fillX1 = 0.05f;
    c.fillY1 = 0.15f;
    c.fillX2 = 0.95f;
    c.fillY2 = 0.85f;
    return c;
}

}  // namespace mod_zones
