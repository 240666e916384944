/*
 * Reports a patch that did not take as a debugger line and a start-up log entry, and passes the
 * outcome back so the caller can branch on it.
 */
#include "../refusal.h"

#include <windows.h>

#include <cstdio>

#include "../startlog.h"

namespace fk {

bool NoteInstalled(bool installed, const char* plugin, const char* part, HostAddr site) {
    if (installed) return true;
    char line[112];
    std::snprintf(line, sizeof line, "%s: %s%sredirection at 0x%08X refused\n", plugin, part ? part : "",
                  part ? ": " : "", static_cast<unsigned>(site));
    OutputDebugStringA(line);
    startlog::RefusedUnlessNoted(site, "the expected code was not found");
    return false;
}

}  // namespace fk
