// Module state of the fixed cameras, guarded by the module lock.
#pragma once
#include "fixcam/core/fixcam_frame.h"
#include "frame/module.h"

namespace mod_fixcam {

// Always starts; guards the state below.
extern fk::frame::Module g_module;
// Presets, objective switch, aim and smoothing state of the camera.
extern core::State g_state;

}  // namespace mod_fixcam
