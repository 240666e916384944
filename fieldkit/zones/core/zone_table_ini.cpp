/*
 * Converts the zone table between memory and text values in an INI section. Loading parses each
 * value into a raw rectangle and then normalises it, so a stored zone has known colour and type
 * ranges, ordered corners and a minimum size. Saving formats the live zones and removes the keys
 * beyond them, which keeps the section in step with a table that has shrunk.
 */
#include "zone_table_ini.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "common/number_text.h"

#include "effect_settings.h"
#include "zone_palette.h"

namespace mod_zones {

namespace {

// strtol skips leading blanks and saturates on overflow; the clamp covers platforms where long is
// wider than int. On failure `p` stays where it was.
bool ParseInt(const char*& p, int& out) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) return false;
    out = value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
    p = end;
    return true;
}

bool ParseFloat(const char*& p, float& out) {
    const char* end = fk::ParseFloat(p, p + std::strlen(p), out);
    if (end == p) return false;
    p = end;
    return true;
}

// Matches exactly one character without skipping blanks, so "1 ,2" fails at the space while "1, 2"
// passes.
bool Expect(const char*& p, char c) {
    if (*p != c) return false;
    ++p;
    return true;
}

float ClampWorld(float v) {
    return v < -kZoneWorldLimit ? -kZoneWorldLimit : (v > kZoneWorldLimit ? kZoneWorldLimit : v);
}

// NaN is the one value that differs from itself; infinities pass here and are clamped to the world
// limit later.
bool IsNumber(float v) { return v == v; }

}  // namespace

bool ParseZoneValue(const char* text, ZoneRect& raw) {
    if (!text) return false;
    const char* p = text;
    // The chain stops at the first failure, leaving the earlier fields of `raw` already written.
    // Text after the sixth number is not looked at.
    return ParseInt(p, raw.type) && Expect(p, ',') && ParseInt(p, raw.color) && Expect(p, ',') &&
           ParseFloat(p, raw.minX) && Expect(p, ',') && ParseFloat(p, raw.minY) && Expect(p, ',') &&
           ParseFloat(p, raw.maxX) && Expect(p, ',') && ParseFloat(p, raw.maxY);
}

bool NormalizeZone(const ZoneRect& raw, ZoneRect& out) {
    // NaN must be refused first: its comparisons are all false, so it would slip through both the
    // clamps and the size test.
    if (!IsNumber(raw.minX) || !IsNumber(raw.minY) || !IsNumber(raw.maxX) || !IsNumber(raw.maxY)) return false;
    ZoneRect z;
    z.type = ClampRange(raw.type, kZoneDanger, kZoneHealer);
    z.color = ClampRange(raw.color, 0, kZoneColorCount - 1);
    z.minX = ClampWorld(raw.minX < raw.maxX ? raw.minX : raw.maxX);
    z.maxX = ClampWorld(raw.minX < raw.maxX ? raw.maxX : raw.minX);
    z.minY = ClampWorld(raw.minY < raw.maxY ? raw.minY : raw.maxY);
    z.maxY = ClampWorld(raw.minY < raw.maxY ? raw.maxY : raw.minY);
    // Size is measured after clamping: a zone from x 2998 to 3100 shrinks to 2998..3000, is 2 wide
    // and is refused.
    if (z.maxX - z.minX < kMinZoneSize || z.maxY - z.minY < kMinZoneSize) return false;
    out = z;
    return true;
}

void FormatZoneValue(const ZoneRect& z, char* out, int size) {
    char corners[4][32];
    const float values[4] = {z.minX, z.minY, z.maxX, z.maxY};
    for (int i = 0; i < 4; ++i) fk::FormatFixed(values[i], 1, corners[i], sizeof corners[i]);
    std::snprintf(out, static_cast<std::size_t>(size), "%d,%d,%s,%s,%s,%s", z.type, z.color, corners[0], corners[1],
                  corners[2], corners[3]);
}

void LoadZoneTable(IniSection& section, ZoneRect* zones, int& count) {
    count = 0;
    const int keys = section.ReadInt("COUNT", 0);
    if (keys < 1) return;
    const int last = keys < kMaxZones ? keys : kMaxZones;
    char key[8];
    char value[kZoneValueSize];
    for (int i = 0; i < last; ++i) {
        std::snprintf(key, sizeof key, "Z%d", i);
        section.ReadString(key, value, sizeof value);
        ZoneRect raw{};
        // The count advances only for an accepted zone, so gaps close up: with Z1 malformed, Z0
        // and Z2 land in slots 0 and 1.
        if (ParseZoneValue(value, raw) && NormalizeZone(raw, zones[count])) ++count;
    }
}

void SaveZoneTable(IniSection& section, const ZoneRect* zones, int count, bool mouseInvY) {
    if (count < 0) count = 0;
    if (count > kMaxZones) count = kMaxZones;
    char key[8];
    char value[kZoneValueSize];
    std::snprintf(value, sizeof value, "%d", count);
    section.WriteString("COUNT", value);
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "Z%d", i);
        FormatZoneValue(zones[i], value, sizeof value);
        section.WriteString(key, value);
    }
    // Keys left from a longer table are removed; saving 3 zones clears Z3 to Z63.
    for (int i = count; i < kMaxZones; ++i) {
        std::snprintf(key, sizeof key, "Z%d", i);
        section.WriteString(key, nullptr);
    }
    section.WriteString("INVY", mouseInvY ? "1" : "0");
}

bool ReadMouseInvY(IniSection& section) { return section.ReadInt("INVY", 0) != 0; }

}  // namespace mod_zones
