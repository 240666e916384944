/*
 * Creates the two windows, ties the main one to its ConverterApp and runs the message loop. The
 * app pointer travels as the creation parameter into the window's user data, from where the window
 * procedure fetches it to pass menu commands on. Ownership moves from CreateConverterWindows to
 * the window once creation has succeeded, and ends with WM_NCDESTROY.
 */
#include "converter_window.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "command_ids.h"
#include "converter_app.h"
#include "converting_window.h"
#include "layout.h"
#include "main_menu.h"
#include "window_support.h"

namespace iplconv::win {
namespace {

constexpr wchar_t kMainClassName[] = L"IplconvMain";

// Null until WM_NCCREATE has stored the pointer and again after WM_NCDESTROY, so callers have to
// check it.
ConverterApp* AppOf(HWND window) {
    return reinterpret_cast<ConverterApp*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The main window owns its ConverterApp and deletes it when destroyed.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            // DefWindowProcW still has to see this message: creation goes on only if it is
            // answered with TRUE.
            break;
        }
        case WM_COMMAND:
            // Menu commands only: controls send notifications with their own handle.
            if (lParam == 0 && HIWORD(wParam) == 0 && AppOf(window)) {
                // The command may destroy the window and delete the app, so neither is used
                // afterwards.
                AppOf(window)->OnCommand(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            // This is the last message a window gets, and its children are already destroyed.
            delete AppOf(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ConverterWindows CreateConverterWindows(HINSTANCE instance, ConverterSeams seams) {
    // Registers the status bar class, which AttachMainWindow needs.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (!RegisterConverterClass(instance, kMainClassName, MainWindowProc)) return {};

    auto app = std::make_unique<ConverterApp>(instance, std::move(seams));
    HMENU menu = BuildMainMenu();
    // No sizing frame and no maximize box, because the controls have fixed places.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HWND main = CreateWindowWithClientSize(0, kMainClassName, kMainCaption, style, kMainWindow,
                                           nullptr, menu, instance, app.get());
    if (!main) {
        // A menu is destroyed along with the window it belongs to; with no window it has to be
        // freed here.
        DestroyMenu(menu);
        return {};
    }
    ConverterApp* owned = app.release();  // from here on the window deletes it
    HWND converting = CreateConvertingWindow(instance, main);
    if (!owned->AttachMainWindow(main) || !converting) {
        // Deletes the app through WM_NCDESTROY and also destroys the converting window, which is
        // owned by `main`.
        DestroyWindow(main);
        return {};
    }
    owned->AttachConvertingWindow(converting);
    // Going through the command sets the check mark as well as the captions.
    owned->OnCommand(kCmdEnglish);  // always starts in English
    return {main, converting};
}

int RunConverterWindow(HINSTANCE instance, int showCommand) {
    const ConverterWindows windows = CreateConverterWindows(instance, SystemSeams());
    if (!windows.main) return 1;
    ShowWindow(windows.main, showCommand);
    UpdateWindow(windows.main);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace iplconv::win
