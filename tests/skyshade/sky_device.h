// A real Direct3D 9 device on a small window (under Xvfb in the tests), made once per process,
// and what the tests read back from it.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <vector>

namespace skytest {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

IDirect3DDevice9* Device();  // null when no device can be made

// The back buffer as rows of 0xAARRGGBB, top row first; empty when the read-back fails.
std::vector<std::uint32_t> ReadBackBuffer(IDirect3DDevice9* device);

}  // namespace skytest
