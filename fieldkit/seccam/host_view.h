// Probes and reads of the host objects a camera is made of, and of the player's ped.
#pragma once
#include "common/host/types.h"

namespace mod_seccam {

// A live object of model 3180 or 1616.
bool IsLiveCameraObject(const void* object);
bool IsVisible(const void* object);

// The entity's matrix when its pointer is plausible, else null.
float* MatrixOf(const void* entity);
// Matrix position, else the plain position.
host::RwV3d PositionOf(const void* entity);
// atan2(-forward.x, forward.y) of the matrix.
float HeadingOf(const float* matrix);

}  // namespace mod_seccam
