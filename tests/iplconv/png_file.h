// Screenshots of windows as PNG files.
#pragma once

#include <windows.h>

#include <string>

namespace iplconv_test {

// Copies the window's screen area (frame included) into a PNG file; false on failure.
bool SaveWindowPng(HWND window, const std::string& path);

}  // namespace iplconv_test
