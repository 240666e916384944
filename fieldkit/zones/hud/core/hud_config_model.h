// The zone HUD configuration record of one zone type and the names of its enumerated settings.
#pragma once

namespace mod_zones {

constexpr int kZoneTypeCount = 3;  // 0 danger, 1 safe, 2 healer
constexpr int kHudNameSize = 64;   // picture file names
constexpr int kHudTextSize = 96;   // title and fail banner texts
constexpr int kPaletteSize = 12;
constexpr int kWhite = 9;          // palette index meaning "the picture's own colours"

// One free picture of a panel.
struct HudImgSlot {
    int on;
    char name[kHudNameSize];
    float x, y, w, h;  // centre and size: x, w of the screen width; y, h of the screen height
    float rotation;    // degrees in [0, 360)
    int alpha;
    int tint;
    int keepAspect;
};

// Fields in the order of the INI key table.
struct ZoneHudCfg {
    int textOn;            // TXTON
    int barOn;             // BARON
    int failBannerOn;      // DTON
    float textX;           // TX
    float textY;           // TY
    float textSize;        // TS
    int textColor;         // TC
    int textAlpha;         // TA
    int textFont;          // TFONT
    int textAlign;         // TALIGN
    int textOutline;       // TEDGE
    int textShadow;        // TSHAD
    int boxOn;             // TBX
    int boxColor;          // TBC
    int boxAlpha;          // TBA
    int boxBorder;         // TBBRD
    char boxImage[kHudNameSize];  // TBIMG
    int boxPadX;           // TBPX
    int boxPadY;           // TBPY
    int entryAnim;         // HANIM
    char title[kHudTextSize];       // ETXT
    char failText[kHudTextSize];    // DTXT
    float barX;            // BX
    float barY;            // BY
    float barW;            // BW
    float barH;            // BH
    int barColor;          // BC
    int barStyle;          // BSTY
    int barDir;            // BDIR
    int barAlpha;          // BA
    int barTrackAlpha;     // BBGA
    int barBorder;         // BBRD
    int barPercent;        // BPCT
    char barFillImage[kHudNameSize];  // BFILL
    char barImage[kHudNameSize];      // BBG
    int fillMode;          // BCAVM
    int fillPattern;       // BCAVS
    int barAnim;           // BANIM
    int barMetal;          // BMET (stored and written back only)
    int fillShape;         // BCAVSH
    int barColor2;         // BC2
    float fillX1;          // BCX1
    float fillY1;          // BCY1
    float fillX2;          // BCX2
    float fillY2;          // BCY2
    HudImgSlot img[2];     // IMG..., IMG2...
};

enum BarStyle {
    kStyleClassic = 0, kStyleSegments, kStyleGlass, kStyleRing, kStylePie, kStyleTriangle,
    kStyleTrapezoid, kStylePentagon, kStyleHexagon, kStyleCustomPng,
};
enum FillPattern { kPatternSolid = 0, kPatternGradient, kPatternHazard, kPatternGlossy, kPatternSegmented, kPatternCustomFill };
enum BarAnim {
    kAnimStatic = 0, kAnimScrollFlow, kAnimShimmer, kAnimPulseGlow, kAnimHeartbeat, kAnimPlasma,
    kAnimScanline, kAnimFireHeat, kAnimRainbow, kAnimGlitch,
};
enum HudEntryAnim { kEntryNone = 0, kEntryFadeIn, kEntrySlideTop, kEntrySlideLeft, kEntryZoomPop, kEntryPulseAlert, kEntryShake, kEntryFloat };

// Display names, index = stored value.
extern const char* const kFontNames[4];
extern const char* const kAlignNames[3];
extern const char* const kHudAnimNames[8];
extern const char* const kBarStyleNames[10];
extern const char* const kCavStyleNames[6];
extern const char* const kBarAnimNames[10];
extern const char* const kBarDirNames[4];
extern const char* const kCavModeNames[3];
extern const char* const kCavShapeNames[7];

// Built-in defaults of a zone type's panel (out-of-range types give the danger defaults).
ZoneHudCfg MakeDefaultHudCfg(int zoneType);
// The ammunition-bar record: a copy of `zoneCfg` with the ammunition defaults applied.
ZoneHudCfg MakeDefaultAmmoHudCfg(const ZoneHudCfg& zoneCfg, int zoneType);

}  // namespace mod_zones
