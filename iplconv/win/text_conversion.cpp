/*
 * Converts between the ANSI code page of the system and wide text, and moves lines into and out of
 * list boxes on top of that. FillListBox widens each line and ListBoxLines narrows it again.
 */
#include "text_conversion.h"

namespace iplconv::win {

std::wstring Widen(std::string_view ansi) {
    // The conversion call treats a size of zero as an error, so empty text returns early.
    if (ansi.empty()) return {};
    const int size = static_cast<int>(ansi.size());
    // The first call only measures and the second converts. With an explicit size no terminator is
    // counted.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

void FillListBox(HWND list, const std::vector<std::string>& lines) {
    // Stops the list from repainting for each added line.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Reserves memory up front, guessing 128 bytes a line; a wrong guess does no harm to the
    // contents.
    SendMessageW(list, LB_INITSTORAGE, lines.size(), lines.size() * 128);
    for (const std::string& line : lines) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself.
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<std::string> ListBoxLines(HWND list) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    std::vector<std::string> lines;
    lines.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    std::wstring item;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // LB_GETTEXT also writes a terminating NUL: an item of length 5 needs 6 places, and the
        // resize below drops the last one again.
        item.assign(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        lines.push_back(Narrow(item));
    }
    return lines;
}

}  // namespace iplconv::win
