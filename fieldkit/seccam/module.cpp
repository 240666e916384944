// Start and stop of the security cameras: the game-process and script-text redirections.
#include "frame/module.h"
#include "seccam/hooks.h"
#include "seccam/host_view/collision.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

bool Start() {
    InstallHooks();
    return true;
}

void Stop(fk::frame::StopCause) {
    RemoveHooks();
    RestoreModelsCollision();
}

}  // namespace

fk::frame::Module g_module("seccam", fk::frame::AttachStep::kSecurityCameras, fk::frame::DetachStep::kSecurityCameras,
                           &Start, &Stop);

}  // namespace mod_seccam
