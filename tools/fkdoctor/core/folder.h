// Looking into a game folder copied from Windows: names match in any letter case, as they do there.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fkdoctor {

namespace fs = std::filesystem;

std::string Lower(std::string_view text);
bool EndsWithNoCase(std::string_view text, std::string_view tail);

// The entry of `dir` named `name` in any letter case, or an empty path.
fs::path FindNoCase(const fs::path& dir, std::string_view name);
// `relative` ("a\b\c", backslashes or slashes) followed component by component from `root`, in any
// letter case; empty when a component is missing.
fs::path FindPathNoCase(const fs::path& root, std::string_view relative);
// Regular files directly in `dir`, sorted by name without case.
std::vector<fs::path> FilesIn(const fs::path& dir);
// The file's bytes, at most `limit` of them; false when it cannot be read.
bool ReadBytes(const fs::path& file, std::string& out, std::size_t limit);
// `path` below `root` written with backslashes, as the game's folders are named.
std::string Shown(const fs::path& root, const fs::path& path);

}  // namespace fkdoctor
