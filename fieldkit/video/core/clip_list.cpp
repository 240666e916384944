/*
 * Picks out clip names, orders them, finds one by name and fits names into a script's fixed
 * buffer. Indexes refer to the vector as passed in, so sorting it again after adding names can
 * change what an index means.
 */
#include "clip_list.h"

#include <algorithm>
#include <cstring>

namespace mod_kirovideo::core {

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly.
char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerByte(a[i]) != LowerByte(b[i])) return false;
    }
    return true;
}

constexpr std::string_view kClipExtensions[] = {".mp4", ".wmv", ".avi", ".mov", ".mkv"};
constexpr std::size_t kMaxKeptExtension = 5;

}  // namespace

bool IsClipName(std::string_view name) {
    // Only the last dot counts: "a.mp4.txt" is rejected, while a bare ".mp4" is accepted.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot);
    for (std::string_view clip : kClipExtensions) {
        if (EqualsIgnoringCase(extension, clip)) return true;
    }
    return false;
}

// Upper case sorts before lower case, so "B.mp4" comes ahead of "a.mp4", although look-up ignores
// case.
void SortClipNames(std::vector<std::string>& names) {
    // std::string compares as unsigned bytes through char_traits<char>::compare (memcmp).
    std::sort(names.begin(), names.end());
}

int FindClipIndex(const std::vector<std::string>& names, std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

void WriteShortenedName(std::string_view name, char* dst, int dstSize) {
    const std::size_t room = static_cast<std::size_t>(dstSize) - 1;
    if (name.size() <= room) {
        std::memcpy(dst, name.data(), name.size());
        dst[name.size()] = '\0';
        return;
    }
    std::string_view extension;
    const std::size_t dot = name.rfind('.');
    // The dot is part of the length: ".webm" has 5 bytes and is kept, a 6-byte ending is not and
    // the name is simply cut.
    if (dot != std::string_view::npos && name.size() - dot <= kMaxKeptExtension) extension = name.substr(dot);
    if (!extension.empty() && extension.size() + 3 < room) {
        // The test above leaves at least 2 bytes for the head. With dstSize 16,
        // "holiday_in_spain.mp4" has a 4-byte extension, so head is 16 - 3 - 4 = 9 and the result
        // is "holiday_i...mp4": 15 bytes and the terminator.
        const std::size_t head = static_cast<std::size_t>(dstSize) - 3 - extension.size();
        std::memcpy(dst, name.data(), head);
        std::memcpy(dst + head, "..", 2);
        std::memcpy(dst + head + 2, extension.data(), extension.size());
        dst[head + 2 + extension.size()] = '\0';
        return;
    }
    std::memcpy(dst, name.data(), room);
    dst[room] = '\0';
}

bool CopyClipName(const std::vector<std::string>& names, int index, char* dst, int dstSize) {
    dst[0] = '\0';
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return false;
    WriteShortenedName(names[static_cast<std::size_t>(index)], dst, dstSize);
    return true;
}

}  // namespace mod_kirovideo::core
