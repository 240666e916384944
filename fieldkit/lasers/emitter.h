// The host objects a beam shines from, and the peds it may touch.
#pragma once
#include "lasers/core/beam_geometry.h"

namespace mod_wrp {

// Origin and normalised axes of an entity: its matrix when it has one (all twelve values
// finite), else its placement position and heading. False for non-finite values.
bool GetEntityOriginAndAxes(const void* entity, core::Axes* out);

}  // namespace mod_wrp
