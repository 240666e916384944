// Window classes carrying the program icon, top-level windows with an exact client size, and
// fonts by pixel height.
#pragma once

#include <windows.h>

#include "layout.h"

namespace iplconv::win {

// Registers a class with the program icon (large and small), arrow cursor and dialog colour.
bool RegisterConverterClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// `box` gives the window's screen position and its client size.
HWND CreateWindowWithClientSize(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                                DWORD style, const Box& box, HWND owner, HMENU menu,
                                HINSTANCE instance, void* param);

HFONT CreatePixelFont(const wchar_t* face, int pixelHeight);

}  // namespace iplconv::win
