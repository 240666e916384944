/*
 * Controls key state for a module that finds GetAsyncKeyState through GetProcAddress instead of
 * importing it. Other lookups pass through to the real function, and the module is told that no
 * window is in the foreground.
 */
#include "hostsim/looked_up_keys.h"

#include <cstring>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

bool g_keyDown[256];

SHORT WINAPI FakeGetAsyncKeyState(int vk) {
    return vk >= 0 && vk < 256 && g_keyDown[vk] ? static_cast<SHORT>(0x8000) : 0;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name) {
    // An ordinal arrives as a small number in place of a pointer and must not be read as a string.
    const bool byName = reinterpret_cast<std::uintptr_t>(name) > 0xFFFF;
    if (byName && std::strcmp(name, "GetAsyncKeyState") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeGetAsyncKeyState));
    }
    return GetProcAddress(module, name);
}

HWND WINAPI FakeGetForegroundWindow() { return nullptr; }

}  // namespace

void ControlLookedUpKeys(HMODULE module) {
    std::memset(g_keyDown, 0, sizeof g_keyDown);
    PatchImport(module, "kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&FakeGetProcAddress));
    PatchImport(module, "user32.dll", "GetForegroundWindow", reinterpret_cast<void*>(&FakeGetForegroundWindow));
}

void SetLookedUpKey(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) g_keyDown[virtualKey] = down;
}

}  // namespace hostsim
