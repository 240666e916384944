// The DLL entry: on attach the NOP spans and the call redirects are written; nothing happens at
// any other notification.
#include <windows.h>

#include "common/startlog.h"
#include "plugin_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("aspectfix");
        fk::startlog::HostUs10();
        aspectfix::FillTargets();
        const auto rows = aspectfix::AttachRows();
        fk::ApplyPatchList(rows.data(), rows.size(), aspectfix::g_targets, aspectfix::kTargetCount);
        fk::startlog::EndStartup();
    }
    return TRUE;
}
