// One section of a mission INI file, as the zone loader and saver see it. The plug-in backs it
// with the Win32 private-profile functions; tests may back it with memory.
#pragma once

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

protected:
    ~IniSection() = default;
};

}  // namespace mod_zones
