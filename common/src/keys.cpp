/*
 * Reads a key through a GetAsyncKeyState looked up on first use, and gives 0 while another process
 * owns the foreground window.
 */
#include "../keys.h"

#include <windows.h>

namespace fk {

short SafeGetAsyncKeyState(int virtualKey) {
    using GetAsyncKeyStateFn = SHORT(WINAPI*)(int);
    static bool looked = false;
    static GetAsyncKeyStateFn getKeyState = nullptr;
    // A failed lookup is remembered too, and later calls then return 0.
    if (!looked) {
        looked = true;
        if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
            getKeyState = reinterpret_cast<GetAsyncKeyStateFn>(
                reinterpret_cast<void*>(GetProcAddress(user32, "GetAsyncKeyState")));
        }
    }
    if (!getKeyState) return 0;
    if (HWND foreground = GetForegroundWindow()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(foreground, &owner);
        if (owner != GetCurrentProcessId()) return 0;
    }
    return getKeyState(virtualKey);
}

}  // namespace fk
