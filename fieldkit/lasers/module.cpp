// Start and stop of the laser tripwires: the bullet-trace render redirection and the table.
#include "common/host/version.h"
#include "frame/module.h"
#include "lasers/hooks.h"
#include "lasers/state.h"

namespace mod_wrp {

namespace {

bool Start() {
    if (!host::version::IsUs10()) return false;
    InstallHooks();
    return true;
}

void Stop(fk::frame::StopCause) {
    RemoveHooks();
    fk::frame::ModuleLock lock(g_module);
    g_lasers.Clear();
}

}  // namespace

fk::frame::Module g_module("lasers", fk::frame::AttachStep::kLasers, fk::frame::DetachStep::kLasers,
                           &Start, &Stop);

}  // namespace mod_wrp
