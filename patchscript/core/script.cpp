/*
 * Reads a script file, cuts it into lines and hands each parsed write to a callback before the
 * next line is parsed. The lines are views into the caller's text, which must outlive them.
 */
#include "script.h"

#include <cstdio>

namespace patchscript {

std::vector<std::string_view> ScriptLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < kMaxLines) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only a CR directly before an LF is dropped; an unterminated last line keeps its CR.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line.substr(0, line.find('\0')));
    }
    return lines;
}

void RunScript(std::string_view text, const std::function<void(const PatchWrite&)>& apply) {
    for (std::string_view line : ScriptLines(text)) {
        for (const PatchWrite& write : ParseLine(line)) apply(write);
    }
}

std::string ReadScriptFile(const char* path) {
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    // A failed open looks the same to the caller as an empty file.
    if (!file) return text;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    return text;
}

}  // namespace patchscript
