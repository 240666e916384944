// A redirection or code write that did not go in is never silent: it is written to the debug
// output as "<plugin>: <part>: redirection at 0x<site> refused" (without the part when null).
#pragma once
#include "patch.h"

namespace fk {

// Returns `installed`; reports the site when it is false.
bool NoteInstalled(bool installed, const char* plugin, const char* part, HostAddr site);

}  // namespace fk
