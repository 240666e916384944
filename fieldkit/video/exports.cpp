// The script face of video playback: the clip list, starting and stopping clips, their state.
// Every string is probed up to its limit and every buffer for its whole size; one that fails
// counts as missing.
#include <windows.h>

#include "common/export.h"
#include "common/probes.h"
#include "video/core/clip_list.h"
#include "video/host_view.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

constexpr std::uint32_t kLongestPathArgument = 32768;  // the longest path Windows takes
// A clip name is at most MAX_PATH - 1 UTF-16 units, each at most 2 bytes in the system code page:
// a longer argument matches nothing and is not read further.
constexpr std::uint32_t kLongestNameArgument = 2 * MAX_PATH;
constexpr int kSmallestNameBuffer = 2;

const char* PathOrNone(const char* path) { return fk::IsReadableString(path, kLongestPathArgument) ? path : nullptr; }

}  // namespace

}  // namespace mod_kirovideo

using namespace mod_kirovideo;

FK_EXPORT int FK_CDECL KIROVideo_ScanFolder(const char* folder) {
    folder = PathOrNone(folder);  // an unreadable folder is scanned as a missing one: the list empties
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    try {
        return ScanFolder(folder);
    } catch (...) {
        return 0;
    }
}

FK_EXPORT int FK_CDECL KIROVideo_GetCount(void) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return static_cast<int>(g_scannedFiles.size());
}

FK_EXPORT int FK_CDECL KIROVideo_GetName(int index, char* dst, int dstSize) {
    if (dstSize < kSmallestNameBuffer || !fk::IsValidWritePtr(dst, static_cast<std::uint32_t>(dstSize))) return 0;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return core::CopyClipName(g_scannedFiles, index, dst, dstSize) ? 1 : 0;
}

FK_EXPORT int FK_CDECL KIROVideo_FindNameIndex(const char* name) {
    if (!fk::IsReadableString(name, kLongestNameArgument)) return -1;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return -1;
    return core::FindClipIndex(g_scannedFiles, name);
}

FK_EXPORT int FK_CDECL KIROVideo_Play(const char* path, int allowSkip) {
    path = PathOrNone(path);  // no file: error 1
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    try {
        return StartClip(path, allowSkip);
    } catch (...) {
        g_playing = 0;
        return 0;
    }
}

// The playback state and the error are atomics the decode thread sets: read without the lock,
// which a start or a stop holds while it waits for the thread.
FK_EXPORT int FK_CDECL KIROVideo_IsPlaying(void) { return g_playing.load() ? 1 : 0; }

FK_EXPORT int FK_CDECL KIROVideo_Stop(void) {
    fk::frame::ModuleLock lock(g_module);
    if (lock) StopClip();
    return 0;
}

FK_EXPORT int FK_CDECL KIROVideo_GetLastError(void) { return g_lastError.load(); }
