// The INI keys of the zone HUD: one row per stored field with its type and load range.
#pragma once
#include <cstddef>

namespace mod_zones {

enum class HudKeyKind : unsigned char {
    kBool,          // non-zero stores 1
    kPositiveBool,  // > 0 stores 1
    kInt,           // clamped to [lo, hi]
    kFloat,         // parsed with %f, kept when missing or not finite, clamped to [lo, hi]
    kFloatAbove,    // as kFloat with lo = (float at `linked`) + lo
    kAngle,         // degrees reduced into [0, 360)
    kText,          // replaced only by a non-empty value
    kImgOn,         // bool whose default is "the picture name at `linked` is not empty"
};

struct HudKey {
    const char* name;  // after the "%s_" prefix
    HudKeyKind kind;
    std::size_t offset;  // into ZoneHudCfg
    float lo, hi;
    std::size_t size;    // text field size
    std::size_t linked;  // offset of the field kFloatAbove and kImgOn depend on
};

// Zone panel keys (g_hudCfg) in table order, and ammunition-bar keys (g_ammoHudCfg).
extern const HudKey kHudKeys[];
extern const int kHudKeyCount;
extern const HudKey kAmmoHudKeys[];
extern const int kAmmoHudKeyCount;

// INI prefix per zone type: "HD", "HS", "HH".
extern const char* const kPfx[3];

}  // namespace mod_zones
