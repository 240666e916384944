#include "hostsim/debug_output.h"

#include <windows.h>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

void WINAPI NoDebugOutput(LPCSTR) {}

}  // namespace

void SilenceDebugOutput(const void* addressInModule) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(addressInModule), &module))
        return;
    PatchImport(module, "kernel32.dll", "OutputDebugStringA", reinterpret_cast<void*>(&NoDebugOutput));
}

}  // namespace hostsim
