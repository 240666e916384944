// Replaces a system routine at its entry for the whole process, for tests that count a plug-in's
// system calls or make one fail. The replacement must not call the routine it replaces (it calls
// a sibling such as VirtualQueryEx instead). The entry bytes are put back on destruction.
#pragma once
#include <cstdint>

namespace hostsim {

class SystemEntryHook {
public:
    SystemEntryHook(const char* dll, const char* routine, const void* replacement);
    ~SystemEntryHook();
    SystemEntryHook(const SystemEntryHook&) = delete;
    SystemEntryHook& operator=(const SystemEntryHook&) = delete;

    bool Installed() const { return entry_ != nullptr; }

private:
    std::uint8_t* entry_ = nullptr;
    std::uint8_t saved_[5] = {};
};

// Whether `address` lies inside the image of the loaded module `module` (an HMODULE).
bool IsInsideModule(const void* module, const void* address);

}  // namespace hostsim
