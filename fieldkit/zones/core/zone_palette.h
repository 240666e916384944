// The zone colour palette shared by zones, the radar and every HUD colour setting.
#pragma once
#include <cstdint>

namespace mod_zones {

struct ZoneColor {
    std::uint8_t r, g, b, a;
};

constexpr int kZoneColorCount = 12;

extern const ZoneColor kZoneColors[kZoneColorCount];
extern const char* const kZoneColorNames[kZoneColorCount];

// Palette colour of `index`, clamped into the palette.
ZoneColor PaletteColor(int index);

}  // namespace mod_zones
