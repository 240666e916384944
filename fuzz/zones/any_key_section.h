// A "ZONES" section built from fuzz input that answers every key the loaders ask for. Lines
// "KEY=VALUE" answer their key; every other key asked gets the next line without '=' (in the order
// the keys are asked), so the fuzzer reaches every key without knowing its name. Values are cut
// to the reader's buffer as GetPrivateProfileString does; integers read as GetPrivateProfileInt.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "zones/core/ini_section.h"

namespace zones_fuzz {

class AnyKeySection final : public mod_zones::IniSection {
public:
    std::map<std::string, std::string> named;  // also what WriteString stores
    std::vector<std::string> pool;
    std::map<std::string, std::string> answered;  // the pool line each key got, kept for re-reads

    AnyKeySection() = default;
    AnyKeySection(const std::uint8_t* data, std::size_t size) {
        std::string line;
        for (std::size_t i = 0; i <= size; ++i) {
            if (i == size || data[i] == '\n') {
                const std::size_t eq = line.find('=');
                if (eq == std::string::npos) {
                    pool.push_back(line);
                } else {
                    named[line.substr(0, eq)] = line.substr(eq + 1);
                }
                line.clear();
            } else if (data[i] != '\0' && data[i] != '\r') {
                line += static_cast<char>(data[i]);
            }
        }
    }

    int ReadInt(const char* key, int fallback) override {
        const std::string* v = Find(key);
        return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : fallback;
    }
    int ReadString(const char* key, char* out, int size) override {
        if (size <= 0) std::abort();
        const std::string* v = Find(key);
        const std::string value = v ? v->substr(0, static_cast<std::size_t>(size - 1)) : "";
        std::memcpy(out, value.c_str(), value.size() + 1);
        return static_cast<int>(value.size());
    }
    void WriteString(const char* key, const char* value) override {
        if (value) {
            named[key] = value;
        } else {
            named.erase(key);
        }
    }

private:
    const std::string* Find(const char* key) {
        if (!key || !key[0]) std::abort();
        auto it = named.find(key);
        if (it != named.end()) return &it->second;
        auto seen = answered.find(key);
        if (seen != answered.end()) return &seen->second;
        if (next_ >= pool.size()) return nullptr;
        return &(answered[key] = pool[next_++]);
    }

    std::size_t next_ = 0;
};

}  // namespace zones_fuzz
