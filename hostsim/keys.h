// Keyboard and mouse-button state under test control: a plug-in's import of GetAsyncKeyState is
// pointed at the simulated key table.
#pragma once
#include <windows.h>

namespace hostsim {

void ControlKeys(HMODULE module);
void SetKeyDown(int virtualKey, bool down);
void ReleaseAllKeys();

}  // namespace hostsim
