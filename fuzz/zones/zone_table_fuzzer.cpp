// Feeds arbitrary text to the zone table keys and every other key the loader asks for ("COUNT",
// "Z0".., "INVY", the effect keys); every kept zone must satisfy the table's invariants, and a
// saved table must load back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "any_key_section.h"

#include "zones/core/zone_merge.h"
#include "zones/core/zone_table_ini.h"

namespace {

using namespace mod_zones;

void CheckInvariants(const ZoneRect* zones, int count) {
    if (count < 0 || count > kMaxZones) std::abort();
    for (int i = 0; i < count; ++i) {
        const ZoneRect& z = zones[i];
        if (z.type < 0 || z.type > 2 || z.color < 0 || z.color > 11) std::abort();
        if (!(z.minX < z.maxX && z.minY < z.maxY)) std::abort();
        if (z.minX < -3000 || z.maxX > 3000 || z.minY < -3000 || z.maxY > 3000) std::abort();
        if (z.maxX - z.minX < 5 || z.maxY - z.minY < 5) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zones_fuzz::AnyKeySection section(data, size);

    static ZoneRect zones[kMaxZones];
    int count = -1;
    LoadZoneTable(section, zones, count);
    CheckInvariants(zones, count);
    const bool invY = ReadMouseInvY(section);

    char formatted[kZoneValueSize];
    for (int i = 0; i < count; ++i) {
        FormatZoneValue(zones[i], formatted, sizeof formatted);
        ZoneRect raw{};
        if (!ParseZoneValue(formatted, raw)) std::abort();
    }
    CoalesceZones(zones, count);
    CheckInvariants(zones, count);

    // Saved and loaded again, the table and INVY come back as they were.
    zones_fuzz::AnyKeySection saved;
    SaveZoneTable(saved, zones, count, invY);
    static ZoneRect reloaded[kMaxZones];
    int reloadedCount = -1;
    LoadZoneTable(saved, reloaded, reloadedCount);
    if (ReadMouseInvY(saved) != invY) std::abort();
    if (reloadedCount != count) std::abort();
    for (int i = 0; i < count; ++i) {
        FormatZoneValue(zones[i], formatted, sizeof formatted);
        char again[kZoneValueSize];
        FormatZoneValue(reloaded[i], again, sizeof again);
        if (std::strcmp(formatted, again) != 0) std::abort();
    }
    return 0;
}
