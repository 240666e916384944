#include "../inipath.h"

#include <windows.h>

#include <cstring>

#include "../probes.h"

namespace fk {

namespace {

// Scripts hand these paths in: one that is not a readable string ending within a path's size is
// unresolvable, like a null or empty one.
bool IsUsablePath(const char* path) { return IsReadableString(path, kIniPathSize) && path[0]; }

}  // namespace

void ResolveIniPath(const char* path, char out[kIniPathSize]) {
    out[0] = '\0';
    if (!IsUsablePath(path)) return;
    const DWORD length = GetFullPathNameA(path, kIniPathSize, out, nullptr);
    // A longer path would be cut to a different file name; treat it as unresolvable.
    if (length == 0 || length >= kIniPathSize) out[0] = '\0';
}

void ResolveIniPathKeepAbsolute(const char* path, char out[kIniPathSize]) {
    out[0] = '\0';
    if (!IsUsablePath(path)) return;
    const bool driveAbsolute = path[1] == ':';
    const bool unc = path[0] == '\\' && path[1] == '\\';
    if (driveAbsolute || unc) {
        std::memcpy(out, path, std::strlen(path) + 1);
        return;
    }
    ResolveIniPath(path, out);
}

}  // namespace fk
