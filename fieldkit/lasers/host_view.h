// What the laser tripwires read from and draw through the host: the objects a beam shines from,
// and the beam itself through the host's immediate-mode 3D pipeline.
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "lasers/core/beam_geometry.h"
#include "lasers/core/laser_codes.h"
#include "lasers/core/laser_table.h"

namespace mod_wrp {

// Origin and normalised axes of an entity: its matrix when it has one (all twelve values
// finite), else its placement position and heading. False for non-finite values.
bool GetEntityOriginAndAxes(const void* entity, core::Axes* out);
// The same for the emitter of row `row` (0..63) of the frame's copy of the table, whose matrix
// axes are kept while the matrix stays as it was.
bool GetEmitterOriginAndAxes(int row, const void* emitter, core::Axes* out);

// Draws the beam of row `row` of the frame's copy of the table (0..63).
void RenderStraightLaserBeam(int row, host::RwV3d start, host::RwV3d end, float width, core::Rgb rgb,
                             std::uint8_t alpha);

}  // namespace mod_wrp
