#include "window_geometry.h"

namespace iplconv::win {

HWND CreateWindowWithClientSize(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                                DWORD style, const Box& box, HWND owner, HMENU menu,
                                HINSTANCE instance, void* param) {
    RECT frame = {0, 0, box.width, box.height};
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    HWND window = CreateWindowExW(exStyle, className, caption, style, box.x, box.y,
                                  frame.right - frame.left, frame.bottom - frame.top, owner, menu,
                                  instance, param);
    if (!window) return nullptr;
    // A menu bar that wraps, or frame metrics other than assumed, change the client area: correct
    // by the difference actually measured.
    RECT client;
    GetClientRect(window, &client);
    const int dw = box.width - (client.right - client.left);
    const int dh = box.height - (client.bottom - client.top);
    if (dw != 0 || dh != 0) {
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + dw, frame.bottom - frame.top + dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return window;
}

HFONT CreatePixelFont(const wchar_t* face, int pixelHeight) {
    // A negative height asks for the character height rather than the cell height.
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace iplconv::win
