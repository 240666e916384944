/*
 * Pairs the fixed zone colours with their display names and offers a lookup that accepts
 * out-of-range indices.
 */
#include "zone_palette.h"

namespace mod_zones {

const ZoneColor kZoneColors[kZoneColorCount] = {
    {230, 45, 45, 255},  {245, 130, 35, 255}, {240, 210, 40, 255}, {45, 210, 85, 255},
    {40, 200, 230, 255}, {55, 115, 245, 255}, {175, 70, 240, 255}, {245, 80, 175, 255},
    {20, 20, 26, 255},   {245, 245, 250, 255}, {145, 235, 45, 255}, {155, 20, 45, 255},
};

// Entry i names entry i of kZoneColors, so a colour added or moved there must be added or moved
// here too.
const char* const kZoneColorNames[kZoneColorCount] = {
    "RED", "ORANGE", "YELLOW", "GREEN", "CYAN", "BLUE",
    "PURPLE", "PINK", "BLACK", "WHITE", "LIME", "CRIMSON",
};

ZoneColor PaletteColor(int index) {
    if (index < 0) index = 0;
    if (index >= kZoneColorCount) index = kZoneColorCount - 1;
    return kZoneColors[index];
}

}  // namespace mod_zones
