// An INI section held in memory, reading integers as the private-profile functions do.
#pragma once
#include <map>
#include <string>

#include "zones/core/ini_section.h"

namespace zones_test {

class MemoryIni final : public mod_zones::IniSection {
public:
    std::map<std::string, std::string> keys;

    int ReadInt(const char* key, int fallback) override;
    int ReadString(const char* key, char* out, int size) override;
    void WriteString(const char* key, const char* value) override;

    bool Has(const std::string& key) const { return keys.count(key) != 0; }
};

}  // namespace zones_test
