// Host places of video playback: the Direct3D 9 device the game renders with and its main window.
#pragma once
#include "memory.h"
#include "sky.h"

namespace host::video {

// The device pointer is declared once, with the device places of the sky.
constexpr Addr kDevicePointer = sky::kDevice;  // IDirect3DDevice9*
constexpr Addr kMainWindow = 0xC97C1C;         // HWND, 0 when there is none

inline void* Device() { return Read<void*>(kDevicePointer); }
inline std::uintptr_t MainWindow() { return Read<std::uintptr_t>(kMainWindow); }

}  // namespace host::video
