/*
 * Holds the state that the hook routines share: host pointers read once during static
 * initialisation, and plug-in variables that start zeroed. The record accessors return references
 * into the host's own memory, so a write through them changes the host's data directly.
 */
#include "plugin_state.h"

namespace pointerinput {

namespace {

LoadTimeHostValues ReadLoadTimeHostValues() {
    namespace m = host::mousestate;
    // The cells are read only on the two recognised executables; on others all three pointers stay
    // null, so code that uses them has to test them first.
    if (!m::IsUs10() && !m::IsEu10()) return {nullptr, nullptr, nullptr};
    return {host::Read<void*>(m::kInversionObjectCell), host::Read<void*>(m::kGlobalRecordCell),
            host::Read<const std::int32_t*>(m::kCurrentTimeCell)};
}

}  // namespace

const LoadTimeHostValues g_loadTime = ReadLoadTimeHostValues();
RememberedHostRoutines g_host = {};
WNDPROC g_windowProcCell = nullptr;
GKeyBlock g_gkeysAccumulator = {};
GKeyBlock g_gkeysNew = {};
GKeyBlock g_gkeysOld = {};
bool g_sdkInUse = false;
AbsolutePosition g_lastAbsolute = {};

MouseRecord& HostAccumulator() { return host::At<MouseRecord>(host::mousestate::kAccumulator); }
MouseRecord& HostNewState() { return host::At<MouseRecord>(host::mousestate::kNewState); }
MouseRecord& HostOldState() { return host::At<MouseRecord>(host::mousestate::kOldState); }

}  // namespace pointerinput
