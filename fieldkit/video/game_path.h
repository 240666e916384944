// Script paths made absolute against the game's folder.
#pragma once
#include <string>

namespace mod_kirovideo {

// A script's path argument is read only when it ends within the longest path Windows takes.
bool IsReadablePath(const char* path);

// UTF-8 first (invalid sequences rejected), else the system code page; empty when neither gives
// characters. Relative paths are joined to the folder of the host executable.
std::wstring ResolveGamePathW(const char* path);

}  // namespace mod_kirovideo
