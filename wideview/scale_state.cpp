/*
 * Keeps the scale record that the sprite stubs read by address. UpdateAspectScale replaces it from
 * the current screen size; SetFovScaled only multiplies by its present fovScale, so a FOV stored
 * earlier is not rescaled.
 */
#include "scale_state.h"

#include "common/host/screen.h"
#include "common/host/widescreen.h"

namespace wideview {

HorPlusScale g_scale = InitialHorPlusScale();

const float g_const3_1 = 3.1f;
const float g_const24 = 24.0f;
const float g_const0_05859375 = 0.05859375f;
const float g_const143 = 143.0f;
const float g_modeFilterRatio = 0.72727275f;

void __cdecl UpdateAspectScale() {
    const std::int32_t width = host::screen::Width();
    const std::int32_t height = host::screen::Height();
    host::widescreen::AspectRatio() = AspectOf(width, height);
    g_scale = ComputeHorPlusScale(width, height);
}

void __cdecl SetFovScaled(float fov) { host::widescreen::CurrentFov() = fov * g_scale.fovScale; }

}  // namespace wideview
