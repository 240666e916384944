// The "Converting ..." window: a read-only text box showing the text being compiled.
#pragma once

#include <windows.h>

#include <string_view>

namespace iplconv::win {

// Hidden until shown; closing it hides it again.
HWND CreateConvertingWindow(HINSTANCE instance, HWND owner);

// Replaces the text box's contents with the file's text (lines ended by CR LF, LF or CR).
void SetConvertingText(HWND converting, std::string_view fileText);

}  // namespace iplconv::win
