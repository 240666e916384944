/*
 * Serves INI reads and writes from a map, so settings code runs without a file; a missing key
 * gives the integer fallback or an empty string.
 */
#include "memory_ini.h"

#include <cstdlib>
#include <cstring>

namespace zones_test {

int MemoryIni::ReadInt(const char* key, int fallback) {
    auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

int MemoryIni::ReadString(const char* key, char* out, int size) {
    auto it = keys.find(key);
    // One byte is kept for the terminator, so `size` must be at least 1: with size 4, "12345" is
    // copied as "123".
    const std::string value = it == keys.end() ? "" : it->second.substr(0, static_cast<std::size_t>(size - 1));
    std::memcpy(out, value.c_str(), value.size() + 1);
    return static_cast<int>(value.size());
}

void MemoryIni::WriteString(const char* key, const char* value) {
    if (value) {
        keys[key] = value;
    } else {
        keys.erase(key);
    }
}

}  // namespace zones_test
