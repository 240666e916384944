// The decode thread of a clip.
#pragma once
#include <windows.h>

namespace mod_kirovideo {

// Thread entry; the argument is a heap copy of the resolved path it takes over.
DWORD WINAPI DecodeThreadMain(void* path);

}  // namespace mod_kirovideo
