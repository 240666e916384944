// Start and stop of corpse handling.
#include "common/host/version.h"
#include "frame/module.h"
#include "hooks.h"
#include "passes.h"

namespace mod_rored {

namespace {

bool Start() {
    if (!host::version::IsUs10()) return false;
    g_burns.InitAtLoad();
    InstallRedirections();
    return true;
}

void Stop(fk::frame::StopCause) {
    ReleaseAllTrunkCorpsesSafe();
    SetPadActionsDisabled(false);
    ClearAllBurnSlots();
    RemoveRedirections();
}

}  // namespace

fk::frame::Module g_module("corpses", fk::frame::AttachStep::kCorpses, fk::frame::DetachStep::kCorpses,
                           &Start, &Stop);

}  // namespace mod_rored
