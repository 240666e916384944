// Feeds arbitrary text to the zone keys: the input is split at newlines into COUNT and Z0, Z1, ...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zones/core/effect_settings.h"
#include "zones/core/zone_merge.h"
#include "zones/core/zone_table_ini.h"

namespace {

using namespace mod_zones;

// Values by key, as GetPrivateProfileString would give them (cut to the buffer).
class FuzzSection final : public IniSection {
public:
    std::vector<std::string> lines;

    int ReadInt(const char* key, int fallback) override {
        const std::string* v = Find(key);
        return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : fallback;
    }
    int ReadString(const char* key, char* out, int size) override {
        const std::string* v = Find(key);
        const std::string value = v ? v->substr(0, static_cast<std::size_t>(size - 1)) : "";
        std::memcpy(out, value.c_str(), value.size() + 1);
        return static_cast<int>(value.size());
    }
    void WriteString(const char*, const char*) override {}

private:
    const std::string* Find(const char* key) {
        if (std::strcmp(key, "COUNT") == 0) return lines.empty() ? nullptr : &lines[0];
        if (key[0] != 'Z') return nullptr;
        const std::size_t index = static_cast<std::size_t>(std::atoi(key + 1)) + 1;
        return index < lines.size() ? &lines[index] : nullptr;
    }
};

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
    FuzzSection section;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            section.lines.push_back(current);
            current.clear();
        } else if (data[i] != '\0') {
            current += static_cast<char>(data[i]);
        }
    }
    section.lines.push_back(current);

    static ZoneRect zones[kMaxZones];
    int count = -1;
    LoadZoneTable(section, zones, count);
    CheckInvariants(zones, count);
    ReadEffectSettings(section);

    char formatted[kZoneValueSize];
    for (int i = 0; i < count; ++i) {
        FormatZoneValue(zones[i], formatted, sizeof formatted);
        ZoneRect raw{};
        if (!ParseZoneValue(formatted, raw)) std::abort();
    }
    CoalesceZones(zones, count);
    CheckInvariants(zones, count);
    return 0;
}
