/*
 * Replaces a module's GetAsyncKeyState import with a table of held keys that the test sets.
 */
#include "hostsim/keys.h"

#include <cstring>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

bool g_down[256];

SHORT WINAPI FakeGetAsyncKeyState(int vk) {
    // The high bit means the key is down. Codes outside the table read as released.
    return vk >= 0 && vk < 256 && g_down[vk] ? static_cast<SHORT>(0x8000) : 0;
}

}  // namespace

void ControlKeys(HMODULE module) {
    ReleaseAllKeys();
    PatchImport(module, "user32.dll", "GetAsyncKeyState", reinterpret_cast<void*>(&FakeGetAsyncKeyState));
}

void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) g_down[virtualKey] = down;
}

void ReleaseAllKeys() { std::memset(g_down, 0, sizeof g_down); }

}  // namespace hostsim
