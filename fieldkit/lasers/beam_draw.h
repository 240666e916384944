// Draws one beam through the host's immediate-mode 3D pipeline.
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "lasers/core/laser_codes.h"

namespace mod_wrp {

void RenderStraightLaserBeam(host::RwV3d start, host::RwV3d end, float width, core::Rgb rgb, std::uint8_t alpha);

}  // namespace mod_wrp
