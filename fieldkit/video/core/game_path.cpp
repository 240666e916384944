/*
 * Makes a script's path absolute; slashes are converted first, so "//server" also passes the UNC
 * test.
 */
#include "game_path.h"

namespace mod_kirovideo::core {

std::wstring ComposeGamePath(std::wstring path, const std::wstring& executablePath) {
    if (path.empty()) return path;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    const bool hasDrive = path.size() >= 2 && path[1] == L':';
    const bool isUnc = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
    if (hasDrive || isUnc) return path;
    const std::size_t cut = executablePath.find_last_of(L"\\/");
    // Keeps the separator: "C:\Game\a.exe" and "clips\b.mp4" give "C:\Game\clips\b.mp4".
    const std::wstring folder = cut == std::wstring::npos ? std::wstring() : executablePath.substr(0, cut + 1);
    return folder + path;
}

}  // namespace mod_kirovideo::core
