// The DLL entry: the change list is applied once when the DLL is attached; nothing else happens
// at any other notification.
#include <windows.h>

#include "apply_patch_list.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) wideview::ApplyPatchList();
    return TRUE;
}
