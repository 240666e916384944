// One section of a mission INI file, as the zone loader and saver see it. The plug-in backs it
// with the Win32 private-profile functions; tests may back it with memory.
#pragma once
#include <cstdio>

namespace mod_zones {

class IniSection {
public:
    // The key's integer value (leading decimal digits with an optional sign), else `fallback`.
    virtual int ReadInt(const char* key, int fallback) = 0;
    // Copies the key's value into `out` (at most size - 1 characters, always terminated; empty
    // when the key is absent) and returns its length.
    virtual int ReadString(const char* key, char* out, int size) = 0;
    // Writes the value; a null value deletes the key.
    virtual void WriteString(const char* key, const char* value) = 0;
    // Told of a value read but not used as written (clamped into range, or unreadable).
    virtual void NoteReplaced(const char* /*key*/, const char* /*given*/, const char* /*used*/) {}

protected:
    ~IniSection() = default;
};

// `used`, after telling `section` when it differs from `given`.
inline int NoteIfReplaced(IniSection& section, const char* key, int given, int used) {
    if (given != used) {
        char g[16], u[16];
        std::snprintf(g, sizeof g, "%d", given);
        std::snprintf(u, sizeof u, "%d", used);
        section.NoteReplaced(key, g, u);
    }
    return used;
}

}  // namespace mod_zones
