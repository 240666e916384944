// mod_kirovideo start and stop: nothing at attach (the device hooks come with the first clip);
// on unload the clip is stopped, the device objects released and the method table put back.
#include <windows.h>

#include "frame/module_registry.h"
#include "video_state.h"

namespace mod_kirovideo {

namespace {

// Bounded, as a last resort: under the loader lock this entry holds, the thread's clean-up
// waits for nothing that needs it (decode_thread.cpp), but a decoder's own objects may.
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

// The detaching thread holds the loader lock, and a thread cannot end without it: waiting on
// the thread's handle would never return. The thread sets g_decodeDone as its last step.
void StopForUnload() {
    Guard lock(g_ctrlMutex);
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

BOOL Stop(HINSTANCE, DWORD, void* reserved) {
    if (reserved) return TRUE;
    StopForUnload();
    ReleaseD3DResourcesOnDeviceThread();
    g_needD3DRelease = 0;
    UnhookD3D9();
    return TRUE;
}

fk::frame::DetachRegistration g_detach(fk::frame::DetachStep::kVideo, &Stop);

}  // namespace

}  // namespace mod_kirovideo
