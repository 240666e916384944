// Start and stop of the fixed cameras: the state starts empty and is emptied again at the stop.
#include "fixcam/state.h"

namespace mod_fixcam {

namespace {

bool Start() {
    g_state = core::State{};
    return true;
}

void Stop(fk::frame::StopCause) { g_state = core::State{}; }

}  // namespace

fk::frame::Module g_module("fixcam", fk::frame::AttachStep::kFixedCameras, fk::frame::DetachStep::kFixedCameras,
                           &Start, &Stop);

}  // namespace mod_fixcam
