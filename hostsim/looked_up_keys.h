// Keyboard state for plug-ins that look GetAsyncKeyState up by name at run time (the shared
// SafeGetAsyncKeyState): the module's imports of GetProcAddress and GetForegroundWindow are
// pointed at fakes, so the lookup finds the simulated key table and no foreign window has focus.
#pragma once
#include <windows.h>

namespace hostsim {

void ControlLookedUpKeys(HMODULE module);
void SetLookedUpKey(int virtualKey, bool down);

}  // namespace hostsim
