// mod_kirovideo start and stop: nothing at attach (the device hooks come with the first clip);
// on unload the clip is stopped, the device objects released and the method table put back.
#include <windows.h>

#include "frame/module_registry.h"
#include "video_state.h"

namespace mod_kirovideo {

namespace {

// Bounded: the decode thread's own clean-up may need the loader lock this entry holds.
constexpr DWORD kUnloadWaitMs = 3000;

// The detaching thread holds the loader lock, and a thread cannot end without it: waiting on
// the thread's handle would never return. The thread sets g_decodeDone as its last step.
void StopForUnload() {
    Guard lock(g_ctrlMutex);
    g_stopRequested = 1;
    bool threadDone = true;
    if (g_decodeThread) {
        threadDone = WaitForSingleObject(g_decodeDone, kUnloadWaitMs) == WAIT_OBJECT_0;
        if (threadDone) {
            CloseHandle(g_decodeThread);
        } else {
            // Still running: keep this DLL mapped so the thread never runs unmapped code.
            HMODULE self = nullptr;
            GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                               reinterpret_cast<LPCWSTR>(&StopForUnload), &self);
        }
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
