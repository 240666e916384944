// A visible top-level window standing in for the game window, created with the window procedure
// the host reads from its cell, and helpers to inject mouse input and pump messages.
#pragma once
#include <windows.h>

#include <functional>

namespace pointertest {

class GameWindow {
public:
    explicit GameWindow(WNDPROC procedure);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
};

// Relative movement, button flags (MOUSEEVENTF_*) and wheel data, as one SendInput each.
bool SendMouse(int dx, int dy, DWORD flags = MOUSEEVENTF_MOVE, int wheel = 0);
// Dispatches messages until `done` holds or the time runs out; true when it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches whatever is queued, waiting up to `ms` for more.
void PumpFor(DWORD ms);

}  // namespace pointertest
