// Stand-in for <windows.h> in the native goal-keys fuzzer: the one private-profile function the
// goal lookup calls, answered from the fuzz input's INI text.
#pragma once
#include <cstdint>

using UINT = unsigned int;
using INT = int;
using LPCSTR = const char*;

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR path);
