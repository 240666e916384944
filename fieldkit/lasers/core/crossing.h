// Whether a ped standing at `origin` touches a beam segment: the segment must pass through the
// ped's height band (1.05 m below to 0.92 m above the origin) within (width + 0.46) m
// horizontally.
#pragma once
#include "common/host/types.h"

namespace mod_wrp::core {

bool SegmentTouchesPed(host::RwV3d a, host::RwV3d b, float width, host::RwV3d origin);

}  // namespace mod_wrp::core
