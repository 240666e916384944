// The zone keys of the "ZONES" section: "COUNT", "Z0".."Z63" and "INVY".
#pragma once

#include "ini_section.h"
#include "zone_rect.h"

namespace mod_zones {

constexpr int kZoneValueSize = 128;  // a zone value is read as at most 127 characters

// Parses "type,colour,x1,y1,x2,y2" as "%d,%d,%f,%f,%f,%f" would in the "C" locale, whatever the
// process's locale; false unless all six convert.
bool ParseZoneValue(const char* text, ZoneRect& raw);
// Clamps type and colour, orders and clamps the corners into the world; false when the zone is
// thinner than 5 units either way or a corner is not a number.
bool NormalizeZone(const ZoneRect& raw, ZoneRect& out);
// "%d,%d,%.1f,%.1f,%.1f,%.1f", with '.' as the decimal point whatever the locale.
void FormatZoneValue(const ZoneRect& zone, char* out, int size);

// Replaces the table from the section: reads Z0 .. Z(min(COUNT, 64) - 1), keeping every key that
// parses and survives normalisation, in key order.
void LoadZoneTable(IniSection& section, ZoneRect* zones, int& count);
// Writes COUNT and the live zones, deletes Z<count> .. Z63, writes INVY.
void SaveZoneTable(IniSection& section, const ZoneRect* zones, int count, bool mouseInvY);
bool ReadMouseInvY(IniSection& section);

}  // namespace mod_zones
