/* A harmless windowed program that the reaper tests start under the name "rundll32.exe".
   Command line: the name of an event to set once it is ready, then "nowindow" to run without a
   window. Closing its window ends it with exit code 7. */
#include <windows.h>

#include <string.h>

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(7);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    char eventName[128] = {0};
    const char* space = strchr(commandLine, ' ');
    const size_t length = space ? (size_t)(space - commandLine) : strlen(commandLine);
    const int windowless = space && strcmp(space + 1, "nowindow") == 0;
    (void)previous;
    (void)show;
    memcpy(eventName, commandLine, length < sizeof eventName - 1 ? length : sizeof eventName - 1);
    if (!windowless) {
        WNDCLASSA wc = {0};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = "reaper_target";
        RegisterClassA(&wc);
        CreateWindowA("reaper_target", "reaper target", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, instance,
                      NULL);
    }
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
    if (ready) SetEvent(ready);
    if (windowless) {
        Sleep(INFINITE);
        return 0;
    }
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return (int)message.wParam;
}
