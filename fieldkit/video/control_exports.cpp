// Starting and stopping clips: KIROVideo_Play, _Stop, _IsPlaying, _GetLastError.
#include <windows.h>

#include <cstring>
#include <new>

#include "frame/export.h"
#include "game_path.h"
#include "media_foundation.h"
#include "video_state.h"

namespace mod_kirovideo {

namespace {

// Each call also clears the key's "pressed since the last call" bit, so a press from before the
// clip does not carry over into it.
void ReadAndIgnoreSkipKeys() {
    GetAsyncKeyState(VK_SPACE);
    GetAsyncKeyState(VK_ESCAPE);
    GetAsyncKeyState(VK_RETURN);
}

// Once the thread has been created the copy belongs to it; Play deletes the copy only when no
// thread was started.
wchar_t* HeapCopy(const std::wstring& text) {
    auto* copy = new (std::nothrow) wchar_t[text.size() + 1];
    if (copy) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}

int Play(const char* path, int allowSkip) {
    Guard lock(g_ctrlMutex);
    // Waits for the previous decode thread to end, so the flags below are reset with no old thread
    // still using them.
    StopInternal();
    if (!InstallD3D9Hooks()) {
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
    // Set before CreateThread because the new thread may run before that call returns; the failure
    // branch takes it back.
    g_playing = 1;
    g_threadExit = kExitRunning;

    // A manual-reset event, created once and kept for later clips, which is why ResetEvent must
    // clear the last clip's signal below.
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

}  // namespace

// Call with g_ctrlMutex held, as Play and KIROVideo_Stop do. It returns only after the decode
// thread has ended.
void StopInternal() {
    g_stopRequested = 1;
    if (g_decodeThread) {
        // Also a thread that has already ended: its handle is closed here.
        WaitForSingleObject(g_decodeThread, INFINITE);
        CloseHandle(g_decodeThread);
        g_decodeThread = nullptr;
    }
    g_playing = 0;
    // Lowered only after the wait; any earlier and the thread could miss the request and keep the
    // wait going.
    g_stopRequested = 0;
    g_needD3DRelease = 1;
}

}  // namespace mod_kirovideo

using namespace mod_kirovideo;

FK_EXPORT int FK_CDECL KIROVideo_Play(const char* path, int allowSkip) {
    if (!IsReadablePath(path)) path = nullptr;  // no file: error 1
    // Keeps a C++ exception, such as a failed string allocation, from crossing the C interface.
    try {
        return Play(path, allowSkip);
    } catch (...) {
        g_playing = 0;
        return 0;
    }
}

// Takes no lock, so a script can poll it while a stop is still waiting for the thread.
FK_EXPORT int FK_CDECL KIROVideo_IsPlaying(void) { return g_playing.load() ? 1 : 0; }

FK_EXPORT int FK_CDECL KIROVideo_Stop(void) {
    Guard lock(g_ctrlMutex);
    StopInternal();
    return 0;
}

FK_EXPORT int FK_CDECL KIROVideo_GetLastError(void) { return g_lastError.load(); }
