/*
 * Defines the playback state shared across threads, with starting values that mean no clip, no
 * hooks and no device objects.
 */
#include "video/state.h"

namespace mod_kirovideo {

std::vector<std::string> g_scannedFiles;
HANDLE g_decodeThread = nullptr;
// A manual-reset event, created by the first StartClip and reset before each new thread.
HANDLE g_decodeDone = nullptr;

Mutex g_frameMutex;
std::vector<std::uint8_t> g_framePixels;
std::int32_t g_frameWidth = 0, g_frameHeight = 0;
std::uint64_t g_frameSeq = 0;

std::atomic<std::uint8_t> g_playing{0};
std::atomic<std::uint8_t> g_stopRequested{0};
std::atomic<std::uint8_t> g_needD3DRelease{0};
std::atomic<std::int32_t> g_lastError{0};
std::atomic<std::int32_t> g_allowSkip{0};
std::atomic<std::int64_t> g_startTickMs{0};
std::atomic<float> g_fadeAlpha{0.0f};
std::atomic<std::uint8_t> g_unloading{0};
// Not atomic, unlike the flags above: it is read and written under g_frameMutex.
bool g_frameAbandoned = false;
std::atomic<std::int32_t> g_threadExit{kExitRunning};
HMODULE g_threadModule = nullptr;

bool g_hooked = false;
void** g_hookedVtable = nullptr;
ResetFn g_origReset = nullptr;
EndSceneFn g_origEndScene = nullptr;

IDirect3DTexture9* g_videoTex = nullptr;
std::uint32_t g_texWidth = 0, g_texHeight = 0;
// Equal to g_frameSeq when the texture already holds the newest frame.
std::uint64_t g_uploadedSeq = 0;
IDirect3DStateBlock9* g_stateBlock = nullptr;

}  // namespace mod_kirovideo
