// Start and stop of the spray tags: the render redirection and the tag textures.
#include "common/host/version.h"
#include "frame/module.h"
#include "pictures/gdiplus_loader.h"
#include "spray/hooks.h"
#include "spray/host_view/tag_textures.h"
#include "spray/state.h"

namespace mod_spray {

namespace {

bool Start() {
    if (!host::version::IsUs10()) return false;
    core::ResetTexCache(g_texCache);
    fk::pictures::HoldGdiplus();
    InstallHooks();
    return true;
}

void Stop(fk::frame::StopCause cause) {
    RemoveHooks();
    {
        fk::frame::ModuleLock lock(g_module);
        // The host keeps running after an unload: the textures this module made go with it.
        ReleaseTagTexturesLocked();
    }
    fk::pictures::ReleaseGdiplus(cause == fk::frame::StopCause::kUnload);
}

}  // namespace

fk::frame::Module g_module("spray", fk::frame::AttachStep::kSpray, fk::frame::DetachStep::kSpray,
                           &Start, &Stop);

}  // namespace mod_spray
