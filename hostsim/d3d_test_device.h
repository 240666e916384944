// A real Direct3D 9 device on a small window (under Xvfb in the tests), made once per process,
// and its back buffer read back. d3d9.dll is loaded on first use, so test DLLs that never ask
// for a device do not load it.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <vector>

namespace hostsim {

constexpr int kTestDeviceWidth = 320;
constexpr int kTestDeviceHeight = 180;

// The device, made on first use and kept for the process; null when none can be made on this
// display.
IDirect3DDevice9* TestDevice();

// CreateDevice's last result, for the message of a test that found no device.
long TestDeviceResult();

// The parameters the device was made with (windowed, X8R8G8B8 back buffer), for a Reset.
D3DPRESENT_PARAMETERS TestDevicePresentParameters();

// The device's render target as 0xAARRGGBB, top row first; empty when the read-back fails.
std::vector<std::uint32_t> ReadTestBackBuffer();

}  // namespace hostsim
