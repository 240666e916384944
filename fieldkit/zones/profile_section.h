// The "ZONES" section of a mission INI file through the Win32 private-profile functions.
#pragma once

#include "zones/core/ini_section.h"

namespace mod_zones {

class ProfileSection final : public IniSection {
public:
    // `resolvedPath` must stay valid while the section is used.
    explicit ProfileSection(const char* resolvedPath) : path_(resolvedPath) {}

    int ReadInt(const char* key, int fallback) override;
    int ReadString(const char* key, char* out, int size) override;
    void WriteString(const char* key, const char* value) override;
    void NoteReplaced(const char* key, const char* given, const char* used) override;

private:
    const char* path_;
};

}  // namespace mod_zones
