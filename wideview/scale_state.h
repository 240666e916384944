// The plug-in's values the host's patched code reads, and the two routines the host's
// redirected calls reach.
#pragma once
#include "core/horplus_scale.h"

namespace wideview {

// Recomputed at every host aspect-ratio computation; starts from the 4:3 values.
extern HorPlusScale g_scale;

// Constants the host's operands are pointed at.
extern const float g_const3_1;
extern const float g_const24;
extern const float g_const0_05859375;
extern const float g_const143;
extern const float g_modeFilterRatio;  // 8/11

// Reached through the host's aspect-ratio calls: stores the aspect ratio into the host and
// recomputes g_scale.
void __cdecl UpdateAspectScale();
// Reached through the host's set-FOV calls: stores fov x fovScale as the current FOV.
void __cdecl SetFovScaled(float fov);

}  // namespace wideview
