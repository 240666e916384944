// Script paths made absolute against the game's folder.
#pragma once
#include <string>

namespace mod_kirovideo {

// UTF-8 first (invalid sequences rejected), else the system code page; empty when neither gives
// characters. Relative paths are joined to the folder of the host executable.
std::wstring ResolveGamePathW(const char* path);

}  // namespace mod_kirovideo
