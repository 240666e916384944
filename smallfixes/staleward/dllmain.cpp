// staleward.asi: replaces the host's two task routines at their entries with the guarded versions,
// each only where the entry still holds the 1.0 US bytes.
#include <windows.h>

#include <cstring>

#include "common/host/tasks.h"
#include "common/patch.h"
#include "common/probes.h"
#include "common/startlog.h"
#include "guards.h"

namespace {

struct GuardedEntry {
    host::Addr entry;
    // Points at a byte array whose length is lost in the pointer, hence the separate size field.
    const std::uint8_t* expected;
    std::size_t expectedSize;
    const void* guard;
};

bool HoldsExpectedCode(const GuardedEntry& e) {
    const void* at = reinterpret_cast<const void*>(e.entry);
    // The readability check covers the whole range and comes first, so memcmp does not touch an
    // entry that fails it.
    return fk::IsValidReadPtr(at, static_cast<std::uint32_t>(e.expectedSize)) &&
           std::memcmp(at, e.expected, e.expectedSize) == 0;
}

void InstallGuards() {
    namespace t = host::tasks;
    const GuardedEntry entries[] = {
        {t::kSetFinishCallback, t::kSetFinishCallbackCode, sizeof t::kSetFinishCallbackCode,
         reinterpret_cast<const void*>(&SetFinishCallbackGuarded)},
        {t::kGetSimplestActiveTask, t::kGetSimplestActiveTaskCode, sizeof t::kGetSimplestActiveTaskCode,
         reinterpret_cast<const void*>(&GetSimplestActiveTaskGuarded)},
    };
    // Each entry is judged on its own: a mismatch at one is logged and the other can still be
    // replaced.
    for (const GuardedEntry& e : entries) {
        if (HoldsExpectedCode(e)) {
            fk::WriteJump(e.entry, e.guard);
        } else {
            fk::startlog::Refused(e.entry, "the routine's entry does not hold the 1.0 US code");
        }
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        fk::startlog::Begin("staleward");
        fk::startlog::HostUs10();
        // Runs between Begin and EndStartup because a refused entry is reported through the start
        // log.
        InstallGuards();
        fk::startlog::EndStartup();
    }
    return TRUE;
}
