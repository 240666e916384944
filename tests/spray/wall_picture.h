// A picture of the recorded 3D decals as the camera sees them: textured triangles with vertex
// colour and alpha blending over a plain wall, for people to look at.
#pragma once
#include "hostsim/raster_png.h"

namespace spray_test {

hostsim::Canvas PaintRecordedDecals(int width, int height, std::uint32_t wallRgba);

}  // namespace spray_test
