// The DLL entry: the change list is applied once when the DLL is attached; nothing else happens
// at any other notification.
#include <windows.h>

#include "apply_patch_list.h"
#include "common/startlog.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("wideview");
        fk::startlog::HostUs10();
        wideview::ApplyPatchList();
        fk::startlog::EndStartup();
    }
    return TRUE;
}
