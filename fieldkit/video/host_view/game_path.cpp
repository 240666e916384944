/*
 * Turns a narrow path into a wide one and hands it, with the executable's own path, to
 * core::ComposeGamePath. An empty string stands for failure at each step.
 */
#include "video/host_view/game_path.h"

#include <windows.h>

#include "video/core/game_path.h"

namespace mod_kirovideo {

namespace {

std::wstring Decode(const char* text, UINT codePage, DWORD flags) {
    const int length = MultiByteToWideChar(codePage, flags, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, flags, text, -1, out.data(), length) != length) return {};
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

std::wstring ExecutablePath() {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
    // A return equal to the buffer size means the path was cut off, so it is refused like a
    // failure.
    if (length == 0 || length >= MAX_PATH * 2) return {};
    return std::wstring(buffer, length);
}

}  // namespace

std::wstring ResolveGamePathW(const char* path) {
    if (!path || !*path) return {};
    std::wstring wide = Decode(path, CP_UTF8, MB_ERR_INVALID_CHARS);
    // Reached when the bytes are not valid UTF-8; flags of 0 let the code page conversion accept
    // them.
    if (wide.empty()) wide = Decode(path, CP_ACP, 0);
    if (wide.empty()) return {};
    return core::ComposeGamePath(std::move(wide), ExecutablePath());
}

}  // namespace mod_kirovideo
