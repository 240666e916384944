// Counts of what a plug-in asks of the platform, taken through its own import table: heap
// allocations (the C runtime's malloc, calloc, realloc; VirtualAlloc) and VirtualQuery calls.
#pragma once
#include <windows.h>

namespace hostsim {

struct PlatformCalls {
    long allocations = 0;
    long virtualQueries = 0;
};

// Points the module's imports of those functions at counting forwarders; false when it imports
// neither malloc nor VirtualQuery.
bool CountPlatformCalls(HMODULE module);
// Counts since the last reset (all modules counted so far together).
PlatformCalls& CallCounts();

}  // namespace hostsim
