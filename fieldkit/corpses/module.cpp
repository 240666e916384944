// Start and stop of corpse handling.
#include <windows.h>

#include "common/host/version.h"
#include "frame/module_registry.h"
#include "hooks.h"
#include "passes.h"

namespace mod_rored {

BOOL PluginDllMain(HINSTANCE, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_burns.InitAtLoad();
        if (!host::version::IsUs10()) return TRUE;
        g_started = true;
        InstallRedirections();
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr && g_started) {
        ReleaseAllTrunkCorpsesSafe();
        SetPadActionsDisabled(false);
        ClearAllBurnSlots();
        RemoveRedirections();
        g_started = false;
    }
    return TRUE;
}

namespace {
const fk::frame::AttachRegistration g_attach(fk::frame::AttachStep::kCorpses, &PluginDllMain);
const fk::frame::DetachRegistration g_detach(fk::frame::DetachStep::kCorpses, &PluginDllMain);
}  // namespace

}  // namespace mod_rored
