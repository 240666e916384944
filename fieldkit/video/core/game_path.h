// The path a script names, made absolute against the game's folder.
#pragma once
#include <string>

namespace mod_kirovideo::core {

// Every "/" becomes "\"; a path with a drive ("X:...") or a UNC path ("\\...") stays as it is;
// any other path is appended to the folder of `executablePath` (cut after its last "\" or "/").
// An empty path gives an empty result.
std::wstring ComposeGamePath(std::wstring path, const std::wstring& executablePath);

}  // namespace mod_kirovideo::core
