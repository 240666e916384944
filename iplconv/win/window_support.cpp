/*
 * Wraps the system calls for window classes, windows and fonts that both windows share. Callers
 * register a class first and then create a window of it by client size; the font they get is
 * theirs to delete.
 */
#include "window_support.h"

#include "resource_ids.h"

namespace iplconv::win {

bool RegisterConverterClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW cls = {};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IPLCONV_ICON_ID));
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IPLCONV_ICON_ID), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour given in place of a brush has to be passed as its index plus one.
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = name;
    // A class left from an earlier registration counts as success, so the windows can be created
    // more than once in one process.
    return RegisterClassExW(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateWindowWithClientSize(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                                DWORD style, const Box& box, HWND owner, HMENU menu,
                                HINSTANCE instance, void* param) {
    RECT frame = {0, 0, box.width, box.height};
    // The rectangle grows outwards from (0, 0), so left and top may turn negative and the outer
    // size is the difference of the edges. The calculation allows for one row of menu.
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    HWND window = CreateWindowExW(exStyle, className, caption, style, box.x, box.y,
                                  frame.right - frame.left, frame.bottom - frame.top, owner, menu,
                                  instance, param);
    if (!window) return nullptr;
    // A menu bar that wraps, or frame metrics other than assumed, change the client area: correct
    // by the difference actually measured.
    RECT client;
    GetClientRect(window, &client);
    // If the menu takes a second row of 20 pixels, a requested client height of 284 comes out as
    // 264; `dh` is then 20 and the window grows by that much.
    const int dw = box.width - (client.right - client.left);
    const int dh = box.height - (client.bottom - client.top);
    if (dw != 0 || dh != 0) {
        // The outer size is passed whole, not as a change, so the correction is added to the size
        // first asked for.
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
