/*
 * Counts heap allocations, VirtualAlloc calls and VirtualQuery calls made through a module's
 * import table. CountPlatformCalls points the chosen module's imports at wrappers, which add to
 * one shared tally and then forward to the real routine, so the module behaves as before.
 * CallCounts hands out that tally by reference, which lets a caller read it or reset it between
 * measurements.
 */
#include "hostsim/call_counts.h"

#include <cstdlib>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

PlatformCalls g_counts;

void* __cdecl CountedMalloc(std::size_t size) {
    ++g_counts.allocations;
    return std::malloc(size);
}
void* __cdecl CountedCalloc(std::size_t n, std::size_t size) {
    ++g_counts.allocations;
    return std::calloc(n, size);
}
// Each call adds one, even when the block only changes size, so a malloc followed by a realloc
// counts as two.
void* __cdecl CountedRealloc(void* p, std::size_t size) {
    ++g_counts.allocations;
    return std::realloc(p, size);
}
LPVOID WINAPI CountedVirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect) {
    ++g_counts.allocations;
    return VirtualAlloc(address, size, type, protect);
}
SIZE_T WINAPI CountedVirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T size) {
    ++g_counts.virtualQueries;
    return VirtualQuery(address, info, size);
}

}  // namespace

bool CountPlatformCalls(HMODULE module) {
    const bool heap = PatchImport(module, "msvcrt.dll", "malloc", reinterpret_cast<void*>(&CountedMalloc));
    PatchImport(module, "msvcrt.dll", "calloc", reinterpret_cast<void*>(&CountedCalloc));
    PatchImport(module, "msvcrt.dll", "realloc", reinterpret_cast<void*>(&CountedRealloc));
    PatchImport(module, "kernel32.dll", "VirtualAlloc", reinterpret_cast<void*>(&CountedVirtualAlloc));
    const bool queries =
        PatchImport(module, "kernel32.dll", "VirtualQuery", reinterpret_cast<void*>(&CountedVirtualQuery));
    // Only the malloc and VirtualQuery results decide the answer; the other three patches are
    // optional extras.
    return heap || queries;
}

PlatformCalls& CallCounts() { return g_counts; }

}  // namespace hostsim
