#include "raw_input_window.h"

namespace pointertest {

GameWindow::GameWindow(WNDPROC procedure) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "pointerinput_game";
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    RegisterClassA(&wc);
    window_ = CreateWindowA(wc.lpszClassName, "game", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                            wc.hInstance, nullptr);
    if (window_) {
        SetForegroundWindow(window_);
        SetFocus(window_);
        SetCursorPos(320, 240);
    }
    PumpFor(200);
}

GameWindow::~GameWindow() {
    if (window_) DestroyWindow(window_);
    PumpFor(50);
    UnregisterClassA("pointerinput_game", GetModuleHandleA(nullptr));
}

bool SendMouse(int dx, int dy, DWORD flags, int wheel) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    input.mi.mouseData = static_cast<DWORD>(wheel);
    return SendInput(1, &input, sizeof input) == 1;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

}  // namespace pointertest
