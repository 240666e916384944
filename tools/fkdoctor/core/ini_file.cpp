/*
 * Splits INI text into sections and keys once, then answers lookups by linear scan. The
 * constructor keeps repeated names in file order with their line numbers, and Find returns the
 * first match, so callers can read the value that counts and also spot the repeats. SectionReader
 * puts one section behind the plug-in's reader interface and records the key names asked for.
 */
#include "ini_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "folder.h"

namespace fkdoctor {

namespace {

// The \r among the blanks strips the end of CRLF lines, since the text is split at \n only.
std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\f\v";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

IniFile::IniFile(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without a closing bracket the rest of the line becomes the name; anything after the
            // bracket is ignored.
            sections_.push_back({std::string(Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1))), {}, number});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (sections_.empty() || equals == std::string_view::npos) continue;
        // Trimming comes before unquoting, so blanks inside the quotes survive. Only the first =
        // splits, so a value may contain more of them.
        sections_.back().keys.push_back({std::string(Trim(line.substr(0, equals))),
                                         std::string(Unquote(Trim(line.substr(equals + 1)))), number});
    }
}

const IniSectionText* IniFile::Find(std::string_view section) const {
    const std::string wanted = Lower(section);
    for (const IniSectionText& s : sections_)
        if (Lower(s.name) == wanted) return &s;
    return nullptr;
}

const IniKey* IniFile::Find(std::string_view section, std::string_view key) const {
    const IniSectionText* s = Find(section);
    if (!s) return nullptr;
    const std::string wanted = Lower(key);
    for (const IniKey& k : s->keys)
        if (Lower(k.name) == wanted) return &k;
    return nullptr;
}

int ProfileInt(std::string_view v) {
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    std::uint32_t magnitude = 0;
    // Unsigned arithmetic wraps instead of overflowing: 4294967297 becomes 1. Reading stops at the
    // first non-digit, so 12abc gives 12 and abc gives 0.
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) magnitude = magnitude * 10 + static_cast<std::uint32_t>(v[i] - '0');
    return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

void SectionReader::Note(const char* key) {
    for (const std::string& k : asked_)
        if (k == key) return;
    asked_.emplace_back(key);
}

int SectionReader::ReadInt(const char* key, int fallback) {
    Note(key);
    const IniKey* k = file_.Find(section_, key);
    // An empty value counts as absent and gives the fallback, while text without leading digits
    // gives 0.
    return k && !k->value.empty() ? ProfileInt(k->value) : fallback;
}

int SectionReader::ReadString(const char* key, char* out, int size) {
    Note(key);
    if (size <= 0) return 0;
    const IniKey* k = file_.Find(section_, key);
    // One byte is kept for the terminator: with size 4, abcdef is stored as abc and 3 is returned.
    // A missing key stores an empty string.
    const std::size_t length = k ? std::min<std::size_t>(k->value.size(), static_cast<std::size_t>(size - 1)) : 0;
    if (length) std::memcpy(out, k->value.data(), length);
    out[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace fkdoctor
