#include "../inipath.h"

#include <windows.h>

#include <cstring>

namespace fk {

void ResolveIniPath(const char* path, char out[kIniPathSize]) {
    out[0] = '\0';
    if (!path || !path[0]) return;
    const DWORD length = GetFullPathNameA(path, kIniPathSize, out, nullptr);
    // A longer path would be cut to a different file name; treat it as unresolvable.
    if (length == 0 || length >= kIniPathSize) out[0] = '\0';
}

void ResolveIniPathKeepAbsolute(const char* path, char out[kIniPathSize]) {
    out[0] = '\0';
    if (!path || !path[0]) return;
    const bool driveAbsolute = path[1] == ':';
    const bool unc = path[0] == '\\' && path[1] == '\\';
    if (driveAbsolute || unc) {
        const std::size_t length = std::strlen(path);
        if (length < kIniPathSize) std::memcpy(out, path, length + 1);
        return;
    }
    ResolveIniPath(path, out);
}

}  // namespace fk
