/*
 * Builds the window that shows the source text during compiling and fills its text box. The window
 * is created once and then only hidden and shown, so its handle stays good until the owner is
 * destroyed. Its user data holds the font of the text box, which the window procedure frees at the
 * end.
 */
#include "converting_window.h"

#include "../core/ipl_text.h"
#include "command_ids.h"
#include "layout.h"
#include "text_conversion.h"
#include "window_support.h"

namespace iplconv::win {
namespace {

constexpr wchar_t kClassName[] = L"IplconvConverting";

LRESULT CALLBACK ConvertingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The default handling would destroy the window, while ConverterApp keeps using its
            // handle.
            ShowWindow(window, SW_HIDE);
            return 0;
        case WM_NCDESTROY:
            DeleteObject(reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA)));
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND CreateConvertingWindow(HINSTANCE instance, HWND owner) {
    if (!RegisterConverterClass(instance, kClassName, ConvertingWindowProc)) return nullptr;
    HWND window = CreateWindowWithClientSize(WS_EX_TOOLWINDOW, kClassName, kConvertingCaption,
                                             WS_CAPTION | WS_SYSMENU, kConvertingWindow, owner,
                                             nullptr, instance, nullptr);
    if (!window) return nullptr;
    const Box& t = kConvertingText;
    HWND text = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                    ES_AUTOVSCROLL | ES_AUTOHSCROLL,  // no word wrap
                                t.x, t.y, t.width, t.height, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kConvertingTextId)),
                                instance, nullptr);
    HFONT font = CreatePixelFont(kConvertingFontFace, kConvertingFontHeight);
    // Kept here so that WM_NCDESTROY can free it, when the text box no longer exists.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);  // as large as the system allows
    return window;
}

void SetConvertingText(HWND converting, std::string_view fileText) {
    std::string shown;
    // The extra sixteenth leaves room for added line ends: 1600 bytes of text reserve 1700. More
    // than that only costs another allocation.
    shown.reserve(fileText.size() + fileText.size() / 16);
    for (std::string_view line : SplitTextLines(fileText)) {
        // A multiline edit control breaks lines at CR LF, so each line gets that ending whatever
        // the file used.
        shown.append(line);
        shown += "\r\n";
    }
    // Finds the text box by its id; this works for children of ordinary windows too.
    SetDlgItemTextW(converting, kConvertingTextId, Widen(shown).c_str());
}

}  // namespace iplconv::win
