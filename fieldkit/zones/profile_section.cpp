/*
 * Passes each key access straight to the Win32 private-profile functions for the file at path_,
 * keeping no values of its own.
 */
#include "profile_section.h"

#include <windows.h>

#include "common/startlog.h"

namespace mod_zones {

namespace {
constexpr const char* kSection = "ZONES";
}

int ProfileSection::ReadInt(const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntA(kSection, key, fallback, path_));
}

int ProfileSection::ReadString(const char* key, char* out, int size) {
    // Returns before the cast to DWORD, which would turn a negative size into a huge buffer
    // length.
    if (size <= 0) return 0;
    return static_cast<int>(GetPrivateProfileStringA(kSection, key, "", out, static_cast<DWORD>(size), path_));
}

void ProfileSection::WriteString(const char* key, const char* value) {
    WritePrivateProfileStringA(kSection, key, value, path_);
}

void ProfileSection::NoteReplaced(const char* key, const char* given, const char* used) {
    fk::startlog::Replaced(key, given, used);
}

}  // namespace mod_zones
