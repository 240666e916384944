// Clip folder scan and the list exports.
#include <windows.h>

#include "common/probes.h"
#include "core/clip_list.h"
#include "frame/export.h"
#include "game_path.h"
#include "video_state.h"

namespace mod_kirovideo {

namespace {

// A clip name is at most MAX_PATH - 1 UTF-16 units, each at most 2 bytes in the system code page:
// a longer argument matches nothing and is not read further.
constexpr std::uint32_t kLongestNameArgument = 2 * MAX_PATH;

std::string ToCodePage(const wchar_t* name) {
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, name, -1, out.data(), length, nullptr, nullptr) != length) return {};
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

std::string Utf8Of(const wchar_t* name) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

int Scan(const char* folder) {
    Guard lock(g_scanMutex);
    g_scannedFiles.clear();
    std::wstring path = ResolveGamePathW(folder);
    if (path.empty()) return 0;
    CreateDirectoryW(path.c_str(), nullptr);
    if (path.back() != L'\\') path += L'\\';
    path += L'*';
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(path.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The extension test is on ASCII, so the UTF-8 form of the name decides it.
        if (!core::IsClipName(Utf8Of(found.cFileName))) continue;
        g_scannedFiles.push_back(ToCodePage(found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    core::SortClipNames(g_scannedFiles);
    return static_cast<int>(g_scannedFiles.size());
}

}  // namespace

}  // namespace mod_kirovideo

using namespace mod_kirovideo;

FK_EXPORT int FK_CDECL KIROVideo_ScanFolder(const char* folder) {
    if (!IsReadablePath(folder)) folder = nullptr;  // scanned as a missing folder: the list empties
    try {
        return Scan(folder);
    } catch (...) {
        return 0;
    }
}

FK_EXPORT int FK_CDECL KIROVideo_GetCount(void) {
    Guard lock(g_scanMutex);
    return static_cast<int>(g_scannedFiles.size());
}

FK_EXPORT int FK_CDECL KIROVideo_GetName(int index, char* dst, int dstSize) {
    if (dstSize < 2 || !fk::IsValidWritePtr(dst, static_cast<std::uint32_t>(dstSize))) return 0;
    dst[0] = '\0';
    Guard lock(g_scanMutex);
    if (index < 0 || static_cast<std::size_t>(index) >= g_scannedFiles.size()) return 0;
    core::WriteShortenedName(g_scannedFiles[static_cast<std::size_t>(index)], dst, dstSize);
    return 1;
}

FK_EXPORT int FK_CDECL KIROVideo_FindNameIndex(const char* name) {
    if (!fk::IsReadableString(name, kLongestNameArgument)) return -1;
    Guard lock(g_scanMutex);
    return core::FindClipIndex(g_scannedFiles, name);
}
