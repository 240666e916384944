// mod_kirovideo state shared by the script exports, the decode thread and the render hooks.
#pragma once
#include <windows.h>
#include <d3d9.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/module.h"

namespace mod_kirovideo {

// Its lock serialises the exports: the clip list, and starting and stopping clips (including the
// wait for the decode thread).
extern fk::frame::Module g_module;

// Slim reader/writer locks in exclusive mode: statically initialised, never throw.
class Mutex {
public:
    void Lock() { AcquireSRWLockExclusive(&lock_); }
    void Unlock() { ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

class Guard {
public:
    explicit Guard(Mutex& m) : m_(m) { m_.Lock(); }
    ~Guard() { m_.Unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Mutex& m_;
};

enum ErrorCode : std::int32_t {
    kErrNone = 0,
    kErrPath = 1,          // empty path or no such file
    kErrMediaStartup = 2,  // Media Foundation or its attribute store
    kErrOpen = 3,          // the source reader did not open the file
    kErrVideoStream = 4,   // no usable video stream
    kErrDevice = 5,        // no device, or its function table cannot be changed
    kErrThread = 6,        // the decode thread could not be started
};

// Under the module lock.
extern std::vector<std::string> g_scannedFiles;
extern HANDLE g_decodeThread;
extern HANDLE g_decodeDone;  // set by the decode thread as its last step

extern Mutex g_frameMutex;
extern std::vector<std::uint8_t> g_framePixels;
extern std::int32_t g_frameWidth, g_frameHeight;
extern std::uint64_t g_frameSeq;

extern std::atomic<std::uint8_t> g_playing;
extern std::atomic<std::uint8_t> g_stopRequested;
extern std::atomic<std::uint8_t> g_needD3DRelease;
extern std::atomic<std::int32_t> g_lastError;
extern std::atomic<std::int32_t> g_allowSkip;
extern std::atomic<std::int64_t> g_startTickMs;
extern std::atomic<float> g_fadeAlpha;

// Set by an unload before it stops the thread: the detaching thread holds the loader lock, so
// the thread's clean-up must not wait for anything that needs it (see AudioRing::Abandon).
extern std::atomic<std::uint8_t> g_unloading;
// Set under g_frameMutex by an unload that stopped waiting for the thread: the frame fields are
// about to be destroyed, and the thread, still running, must not touch them any more.
extern bool g_frameAbandoned;

// How the decode thread leaves (DecodeThreadMain's last step and the unload's claim on it).
enum ThreadExit : std::int32_t {
    kExitRunning = 0,     // the thread has not reached its end
    kExitReturned = 1,    // it ended by returning, no unload involved
    kExitClaimed = 2,     // an unload is taking a reference on the module for the thread
    kExitModuleHeld = 3,  // the thread leaves through FreeLibraryAndExitThread(g_threadModule)
    kExitNoModule = 4,    // the reference could not be taken: the thread returns
};
extern std::atomic<std::int32_t> g_threadExit;
extern HMODULE g_threadModule;

// The device's method table entries taken over (installed under the module lock, removed at
// unload).
using ResetFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRESENT_PARAMETERS*);
using EndSceneFn = HRESULT(WINAPI*)(IDirect3DDevice9*);
extern bool g_hooked;
extern void** g_hookedVtable;
extern ResetFn g_origReset;
extern EndSceneFn g_origEndScene;

// Device objects, used on the render thread only.
extern IDirect3DTexture9* g_videoTex;
extern std::uint32_t g_texWidth, g_texHeight;
extern std::uint64_t g_uploadedSeq;
extern IDirect3DStateBlock9* g_stateBlock;

}  // namespace mod_kirovideo
