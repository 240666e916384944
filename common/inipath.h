// Absolute paths for mission INI files (the private-profile functions resolve relative names
// against the Windows folder, not the game folder).
#pragma once
#include <cstddef>

namespace fk {
constexpr std::size_t kIniPathSize = 260;

// `out` becomes the full path, or empty when `path` is null, empty, not a readable string of at
// most 259 characters, or cannot be resolved within 259 characters.
void ResolveIniPath(const char* path, char out[kIniPathSize]);
// As above, but a path already absolute (drive letter or UNC) is taken unchanged when it fits.
void ResolveIniPathKeepAbsolute(const char* path, char out[kIniPathSize]);
}
