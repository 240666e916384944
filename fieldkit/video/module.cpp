// Start and stop of video playback: nothing at start (the device hooks come with the first clip);
// on unload the clip is stopped, the device objects released and the method table put back.
#include "frame/module.h"
#include "video/hooks.h"
#include "video/host_view.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

bool Start() { return true; }

void Stop(fk::frame::StopCause) {
    {
        fk::frame::ModuleLock lock(g_module);
        StopClipForUnload();
    }
    ReleaseDeviceObjects();
    g_needD3DRelease = 0;
    RemoveDeviceHooks();
}

}  // namespace

fk::frame::Module g_module("video", fk::frame::AttachStep::kVideo, fk::frame::DetachStep::kVideo, &Start, &Stop);

}  // namespace mod_kirovideo
