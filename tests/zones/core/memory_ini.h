// An INI section held in memory, reading integers as the private-profile functions do.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "zones/core/ini_section.h"

namespace zones_test {

class MemoryIni final : public mod_zones::IniSection {
public:
    std::map<std::string, std::string> keys;

    int ReadInt(const char* key, int fallback) override;
    int ReadString(const char* key, char* out, int size) override;
    void WriteString(const char* key, const char* value) override;
    void NoteReplaced(const char* key, const char* given, const char* used) override {
        replaced.push_back(std::string(key) + ": " + given + " -> " + used);
    }

    std::vector<std::string> replaced;  // values told as not used as given

    bool Has(const std::string& key) const { return keys.count(key) != 0; }
};

}  // namespace zones_test
