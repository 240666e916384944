// An in-memory "ZONES" section with the Win32 private-profile reading rules.
#pragma once
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "zones/hud/core/hud_ini_io.h"

namespace zonehud_test {

// Keeps one ini section in memory so that loading and saving can be tested without a file. Values
// are held as text, reads convert or cut them, writes replace them, and the reports of replaced
// values are collected in order.
class MapIniStore : public mod_zones::IniSection {
public:
    std::map<std::string, std::string> keys;

    int ReadInt(const char* key, int fallback) override {
        auto it = keys.find(key);
        if (it == keys.end()) return fallback;
        // Text without a leading number gives 0, not the fallback, which is only for missing keys.
        return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
    }
    int ReadString(const char* key, char* out, int size) override {
        out[0] = '\0';
        auto it = keys.find(key);
        if (it == keys.end() || size <= 0) return 0;
        // One byte is kept for the terminator.
        const std::string cut = it->second.substr(0, size - 1);
        std::memcpy(out, cut.c_str(), cut.size() + 1);
        return static_cast<int>(cut.size());
    }
    void WriteString(const char* key, const char* value) override {
        // A null value deletes the key.
        if (value)
            keys[key] = value;
        else
            keys.erase(key);
    }
    void NoteReplaced(const char* key, const char* given, const char* used) override {
        replaced.push_back(std::string(key) + ": " + given + " -> " + used);
    }

    std::vector<std::string> replaced;  // values told as not used as given
};

}  // namespace zonehud_test
