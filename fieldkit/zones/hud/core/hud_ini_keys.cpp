/*
 * Two constant tables describe how zone HUD settings are stored as INI keys. Each row ties a key
 * name to a byte offset in ZoneHudCfg, a value kind and the limits that apply on load, so the code
 * that walks the rows needs no knowledge of single fields. Both tables address the same struct:
 * the panel rows cover text, main bar and pictures, while the ammunition rows reuse the bar fields
 * of a second ZoneHudCfg.
 */
#include "hud_ini_keys.h"

#include "hud_config_model.h"

namespace mod_zones {

// A stored key is prefix, underscore and row name, so "HD" with "TX" gives "HD_TX". Changing a
// prefix or a name orphans the values already saved under it.
const char* const kPfx[3] = {"HD", "HS", "HH"};

namespace {

using K = HudKeyKind;
// A row keeps only an offset, so the compiler cannot check that the kind chosen for it matches the
// C++ type of the field.
#define F(field) offsetof(ZoneHudCfg, field)
// Offset of a field inside one picture slot: IMG(1, x) is the start of `img`, plus one whole
// HudImgSlot, plus the offset of `x`.
#define IMG(i, field) (offsetof(ZoneHudCfg, img) + (i) * sizeof(HudImgSlot) + offsetof(HudImgSlot, field))

constexpr HudKey Bool(const char* n, std::size_t off) { return {n, K::kBool, off, 0, 1, 0, 0}; }
// The limits travel as floats because all kinds share `lo` and `hi`; small whole numbers such as
// 255 are exact in a float.
constexpr HudKey Int(const char* n, std::size_t off, int lo, int hi) {
    return {n, K::kInt, off, float(lo), float(hi), 0, 0};
}
constexpr HudKey Float(const char* n, std::size_t off, float lo, float hi) {
    return {n, K::kFloat, off, lo, hi, 0, 0};
}
// `size` has to be the size of the destination field, since it is the only bound a row carries for
// the text.
constexpr HudKey Text(const char* n, std::size_t off, std::size_t size) {
    return {n, K::kText, off, 0, 0, size, 0};
}


}  // namespace

// In the kFloatAbove rows `lo` is a minimum gap, not a limit. With "BCX1" at 0.30, "BCX2" is held
// to 0.34..1.0. The first corner stops at 0.96, so corner plus gap reaches at most 1.0 and the
// range cannot turn inside out.
const HudKey kHudKeys[] = {
    Bool("TXTON", F(textOn)),
    Bool("BARON", F(barOn)),
    Bool("DTON", F(failBannerOn)),
    Float("TX", F(textX), 0.02f, 0.98f),
    Float("TY", F(textY), 0.02f, 0.98f),
    Float("TS", F(textSize), 0.35f, 3.0f),
    Int("TC", F(textColor), 0, 11),
    Int("TA", F(textAlpha), 20, 255),
    Int("TFONT", F(textFont), 0, 3),
    Int("TALIGN", F(textAlign), 0, 2),
    Int("TEDGE", F(textOutline), 0, 2),
    Int("TSHAD", F(textShadow), 0, 2),
    Bool("TBX", F(boxOn)),
    Int("TBC", F(boxColor), 0, 11),
    Int("TBA", F(boxAlpha), 0, 255),
    Bool("TBBRD", F(boxBorder)),
    Text("TBIMG", F(boxImage), kHudNameSize),
    Int("TBPX", F(boxPadX), 0, 120),
    Int("TBPY", F(boxPadY), 0, 80),
    Int("HANIM", F(entryAnim), 0, 7),
    Text("ETXT", F(title), kHudTextSize),
    Text("DTXT", F(failText), kHudTextSize),
    Float("BX", F(barX), 0.02f, 0.98f),
    Float("BY", F(barY), 0.02f, 0.98f),
    Float("BW", F(barW), 0.03f, 0.9f),
    Float("BH", F(barH), 0.008f, 0.35f),
    Int("BC", F(barColor), 0, 11),
    Int("BSTY", F(barStyle), 0, 9),
    Int("BDIR", F(barDir), 0, 3),
    Int("BA", F(barAlpha), 20, 255),
    Int("BBGA", F(barTrackAlpha), 0, 255),
    Int("BBRD", F(barBorder), 0, 4),
    Bool("BPCT", F(barPercent)),
    Text("BFILL", F(barFillImage), kHudNameSize),
    Text("BBG", F(barImage), kHudNameSize),
    Int("BCAVM", F(fillMode), 0, 2),
    Int("BCAVS", F(fillPattern), 0, 5),
    Int("BANIM", F(barAnim), 0, 9),
    {"BMET", K::kPositiveBool, F(barMetal), 0, 1, 0, 0},
    Int("BCAVSH", F(fillShape), 0, 6),
    Int("BC2", F(barColor2), 0, 11),
    Float("BCX1", F(fillX1), 0.0f, 0.96f),
    Float("BCY1", F(fillY1), 0.0f, 0.96f),
    {"BCX2", K::kFloatAbove, F(fillX2), 0.04f, 1.0f, 0, F(fillX1)},
    {"BCY2", K::kFloatAbove, F(fillY2), 0.04f, 1.0f, 0, F(fillY1)},
    {"IMGON", K::kImgOn, IMG(0, on), 0, 1, 0, IMG(0, name)},
    Text("IMG", IMG(0, name), kHudNameSize),
    Float("IX", IMG(0, x), 0.02f, 0.98f),
    Float("IY", IMG(0, y), 0.02f, 0.98f),
    Float("IW", IMG(0, w), 0.02f, 0.95f),
    Float("IH", IMG(0, h), 0.02f, 0.95f),
    {"IR", K::kAngle, IMG(0, rotation), 0, 360, 0, 0},
    Int("IA", IMG(0, alpha), 20, 255),
    Int("ITINT", IMG(0, tint), 0, 11),
    Bool("IASP", IMG(0, keepAspect)),
    {"IMG2ON", K::kImgOn, IMG(1, on), 0, 1, 0, IMG(1, name)},
    Text("IMG2", IMG(1, name), kHudNameSize),
    Float("I2X", IMG(1, x), 0.02f, 0.98f),
    Float("I2Y", IMG(1, y), 0.02f, 0.98f),
    Float("I2W", IMG(1, w), 0.02f, 0.95f),
    Float("I2H", IMG(1, h), 0.02f, 0.95f),
    {"I2R", K::kAngle, IMG(1, rotation), 0, 360, 0, 0},
    Int("I2A", IMG(1, alpha), 20, 255),
    Int("I2TINT", IMG(1, tint), 0, 11),
    Bool("I2ASP", IMG(1, keepAspect)),
};
// Counted here because the header declares the array without a bound, and sizeof needs the
// complete type.
const int kHudKeyCount = sizeof kHudKeys / sizeof kHudKeys[0];

// The names start with "A" so that they can share a section and prefix with the panel's bar keys.
// Limits match the corresponding "B" rows; "BMET" has no counterpart here.
const HudKey kAmmoHudKeys[] = {
    Bool("ABARON", F(barOn)),
    Float("ABX", F(barX), 0.02f, 0.98f),
    Float("ABY", F(barY), 0.02f, 0.98f),
    Float("ABW", F(barW), 0.03f, 0.9f),
    Float("ABH", F(barH), 0.008f, 0.35f),
    Int("ABC", F(barColor), 0, 11),
    Int("ABSTY", F(barStyle), 0, 9),
    Int("ABDIR", F(barDir), 0, 3),
    Int("ABA", F(barAlpha), 20, 255),
    Int("ABBGA", F(barTrackAlpha), 0, 255),
    Int("ABBRD", F(barBorder), 0, 4),
    Bool("ABPCT", F(barPercent)),
    Text("ABFILL", F(barFillImage), kHudNameSize),
    Text("ABBG", F(barImage), kHudNameSize),
    Int("ABCAVM", F(fillMode), 0, 2),
    Int("ABCAVS", F(fillPattern), 0, 5),
    Int("ABANIM", F(barAnim), 0, 9),
    Int("ABCAVSH", F(fillShape), 0, 6),
    Int("ABC2", F(barColor2), 0, 11),
    Float("ABCX1", F(fillX1), 0.0f, 0.96f),
    Float("ABCY1", F(fillY1), 0.0f, 0.96f),
    {"ABCX2", K::kFloatAbove, F(fillX2), 0.04f, 1.0f, 0, F(fillX1)},
    {"ABCY2", K::kFloatAbove, F(fillY2), 0.04f, 1.0f, 0, F(fillY1)},
};
const int kAmmoHudKeyCount = sizeof kAmmoHudKeys / sizeof kAmmoHudKeys[0];

#undef F
#undef IMG

}  // namespace mod_zones
