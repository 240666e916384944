// What the fixed cameras read from and write to the host: the player, the vehicle followed, the
// mouse, the peds that can be aimed at, and line tests.
#pragma once
#include "fixcam/core/fixcam_frame.h"

namespace mod_fixcam {

// Pointers this module accepts: 0x100000 .. 0x7FFEFFFF.
bool IsAcceptedPointer(const void* p);

// Fills the frame input for `mode` from the host; returns the player ped (null when none).
void* SampleFrame(int mode, core::FrameInput& in);

// Turns the player to `heading` (current and target heading).
void WritePlayerHeading(void* player, float heading);

}  // namespace mod_fixcam
