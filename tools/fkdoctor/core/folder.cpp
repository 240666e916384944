/*
 * Finds and reads files whose names may differ in letter case from the ones asked for.
 * FindPathNoCase walks a path one component at a time through FindNoCase, which compares names
 * folded by Lower. A failed lookup gives an empty path and a failed listing a short or empty list,
 * so callers test the result.
 */
#include "folder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fkdoctor {

// Folds only A to Z; other letters must match exactly.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && Lower(text.substr(text.size() - tail.size())) == Lower(tail);
}

fs::path FindNoCase(const fs::path& dir, std::string_view name) {
    std::error_code error;
    const fs::path exact = dir / fs::path(std::string(name));
    // An exact match wins, which settles the choice where a case-sensitive disk holds two names
    // differing only in case.
    if (fs::exists(exact, error)) return exact;
    const std::string wanted = Lower(name);
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (Lower(it->path().filename().string()) == wanted) return it->path();
    return {};
}

fs::path FindPathNoCase(const fs::path& root, std::string_view relative) {
    fs::path at = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = relative.size();
        // Empty components, as in "a\\\\b" or after a closing slash, are skipped, so an empty path
        // gives the root itself.
        if (end > start) {
            at = FindNoCase(at, relative.substr(start, end - start));
            if (at.empty()) return {};
        }
        start = end + 1;
    }
    return at;
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return Lower(a.filename().string()) < Lower(b.filename().string());
    });
    return files;
}

bool ReadBytes(const fs::path& file, std::string& out, std::size_t limit) {
    out.clear();
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char chunk[65536];
    // The last, short chunk sets the fail state but still has a count, so it is kept. A file
    // beyond the limit is cut and still counts as read.
    while (out.size() < limit && in.read(chunk, sizeof chunk).gcount() > 0)
        out.append(chunk, std::min(static_cast<std::size_t>(in.gcount()), limit - out.size()));
    return !in.bad();
}

std::string Shown(const fs::path& root, const fs::path& path) {
    std::error_code error;
    fs::path relative = fs::relative(path, root, error);
    // A path outside the root would start with "..", so it is shown in full instead.
    if (error || relative.empty() || relative.string().rfind("..", 0) == 0) relative = path;
    std::string text = relative.generic_string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

}  // namespace fkdoctor
