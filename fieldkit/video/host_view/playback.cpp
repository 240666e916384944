// Starting and stopping clips: the checks and settings of a start, the decode thread's start,
// and the waits for its end, at a stop and at an unload.
#include <windows.h>

#include <cstring>
#include <new>

#include "video/hooks.h"
#include "video/host_view.h"
#include "video/host_view/decode_thread.h"
#include "video/host_view/game_path.h"
#include "video/host_view/media_foundation.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

void ReadAndIgnoreSkipKeys() {
    GetAsyncKeyState(VK_SPACE);
    GetAsyncKeyState(VK_ESCAPE);
    GetAsyncKeyState(VK_RETURN);
}

wchar_t* HeapCopy(const std::wstring& text) {
    auto* copy = new (std::nothrow) wchar_t[text.size() + 1];
    if (copy) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}

// Bounded, as a last resort: under the loader lock an unload holds, the thread's clean-up waits
// for nothing that needs it (decode_thread.cpp), but a decoder's own objects may.
constexpr DWORD kUnloadWaitMs = 3000;

// Keeps this DLL mapped for the decode thread until it has left the DLL's code: the thread then
// ends through FreeLibraryAndExitThread. Not needed once the thread has passed its end.
void HoldModuleForThread() {
    std::int32_t expected = kExitRunning;
    if (!g_threadExit.compare_exchange_strong(expected, kExitClaimed)) return;
    HMODULE self = nullptr;
    const bool held = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                         reinterpret_cast<LPCWSTR>(&HoldModuleForThread), &self) != 0;
    g_threadModule = held ? self : nullptr;
    g_threadExit = held ? kExitModuleHeld : kExitNoModule;
}

}  // namespace

int StartClip(const char* path, int allowSkip) {
    StopClip();
    if (!InstallDeviceHooks()) {
        g_lastError = kErrDevice;
        return 0;
    }
    const std::wstring resolved = ResolveGamePathW(path);
    if (resolved.empty() || GetFileAttributesW(resolved.c_str()) == INVALID_FILE_ATTRIBUTES) {
        g_lastError = kErrPath;
        return 0;
    }
    if (!LoadMediaFoundation()) {
        g_lastError = kErrMediaStartup;
        return 0;
    }
    ReadAndIgnoreSkipKeys();
    g_allowSkip = allowSkip != 0;
    g_startTickMs = static_cast<std::int64_t>(GetTickCount64());
    g_stopRequested = 0;
    g_fadeAlpha = 0.0f;
    g_lastError = kErrNone;
    g_playing = 1;
    g_threadExit = kExitRunning;

    if (!g_decodeDone) g_decodeDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    wchar_t* threadPath = HeapCopy(resolved);
    HANDLE thread = nullptr;
    if (g_decodeDone && threadPath && ResetEvent(g_decodeDone)) {
        thread = CreateThread(nullptr, 0, &DecodeThreadMain, threadPath, 0, nullptr);
    }
    if (!thread) {
        delete[] threadPath;
        g_playing = 0;
        g_lastError = kErrThread;
        return 0;
    }
    g_decodeThread = thread;
    return 1;
}

void StopClip() {
    g_stopRequested = 1;
    if (g_decodeThread) {
        // Also a thread that has already ended: its handle is closed here.
        WaitForSingleObject(g_decodeThread, INFINITE);
        CloseHandle(g_decodeThread);
        g_decodeThread = nullptr;
    }
    g_playing = 0;
    g_stopRequested = 0;
    g_needD3DRelease = 1;
}

// The detaching thread holds the loader lock, and a thread cannot end without it: waiting on the
// thread's handle would never return. The thread sets g_decodeDone as its last step.
void StopClipForUnload() {
    g_unloading = 1;
    g_stopRequested = 1;
    bool threadDone = true;
    if (g_decodeThread) {
        HoldModuleForThread();
        threadDone = WaitForSingleObject(g_decodeDone, kUnloadWaitMs) == WAIT_OBJECT_0;
        if (!threadDone) {
            // Still running: the frame fields go with this DLL's static data, so the thread
            // leaves them alone from now on.
            Guard frameLock(g_frameMutex);
            g_frameAbandoned = true;
        }
        CloseHandle(g_decodeThread);
        g_decodeThread = nullptr;
    }
    // A thread still running sets the event yet.
    if (threadDone && g_decodeDone) {
        CloseHandle(g_decodeDone);
        g_decodeDone = nullptr;
    }
    g_playing = 0;
    g_stopRequested = 0;
    g_needD3DRelease = 1;
}

}  // namespace mod_kirovideo
