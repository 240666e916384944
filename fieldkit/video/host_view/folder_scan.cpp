// The clip folder scan: the clip files of a folder, in the system code page, sorted.
#include <windows.h>

#include "video/core/clip_list.h"
#include "video/host_view.h"
#include "video/host_view/game_path.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

// The length from the first call counts the closing null: "a.avi" gives 6, and the string is cut
// back to 5. A length of 1 is an empty name and 0 a failed conversion; both give an empty string.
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

}  // namespace

// The old list goes first, so an early return leaves it empty rather than showing another folder's
// clips.
int ScanFolder(const char* folder) {
    g_scannedFiles.clear();
    std::wstring path = ResolveGamePathW(folder);
    if (path.empty()) return 0;
    // Creates only the last folder of the path. The result is ignored because an existing folder
    // also counts as a failure; FindFirstFileW decides whether the folder can be listed.
    CreateDirectoryW(path.c_str(), nullptr);
    if (path.back() != L'\\') path += L'\\';
    path += L'*';
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(path.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        // In a do-while loop, continue jumps to the condition, so FindNextFileW still moves on to
        // the next entry.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The extension test is on ASCII, so the UTF-8 form of the name decides it.
        if (!core::IsClipName(Utf8Of(found.cFileName))) continue;
        g_scannedFiles.push_back(ToCodePage(found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    core::SortClipNames(g_scannedFiles);
    return static_cast<int>(g_scannedFiles.size());
}

}  // namespace mod_kirovideo
