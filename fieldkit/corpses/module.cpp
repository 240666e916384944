// Start and stop of corpse handling.
#include "corpses/hooks.h"
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"
#include "frame/module.h"

namespace mod_rored {

namespace {

bool Start() {
    if (!IsSupportedHost()) return false;
    // Burn tables are initialised before the redirections go in, so no redirected call can meet
    // them unprepared.
    g_burns.InitAtLoad();
    InstallRedirections();
    return true;
}

void Stop(fk::frame::StopCause) {
    // Corpses, pad and burn slots are released while the redirections still stand; removing those
    // is the last step.
    ReleaseAllTrunkCorpsesSafe();
    SetPadActionsDisabled(false);
    ClearAllBurnSlots();
    RemoveRedirections();
}

}  // namespace

fk::frame::Module g_module("corpses", fk::frame::AttachStep::kCorpses, fk::frame::DetachStep::kCorpses,
                           &Start, &Stop);

}  // namespace mod_rored
