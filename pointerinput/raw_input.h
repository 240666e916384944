// Raw-input registration, the window procedure that accumulates mouse packets, the per-frame
// hand-over and the capability query.
#pragma once
#include <windows.h>

#include "common/host/memory.h"

namespace pointerinput {

int __cdecl RegisterRawMouse();
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void HOST_THISCALL MouseUpdate(void* pad);
void* __stdcall QueryMouseCapabilities(void* record);

}  // namespace pointerinput
