// Entry the launcher calls: runs the GoogleTest tests of this test DLL.
#include <windows.h>

#include <gtest/gtest.h>

#include "hostsim/realtime.h"

namespace {

// GoogleTest echoes each failure to OutputDebugStringA, which raises a debug-print exception;
// Wine under user-mode emulation cannot deliver it and the process dies at the first failure.
// The failure is printed to stdout anyway.
void WINAPI NoDebugOutput(LPCSTR) {}

}  // namespace

extern "C" __declspec(dllexport) int HostSimMain(int argc, char** argv) {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&HostSimMain), &self);
    hostsim::PatchImport(self, "kernel32.dll", "OutputDebugStringA", reinterpret_cast<void*>(&NoDebugOutput));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
