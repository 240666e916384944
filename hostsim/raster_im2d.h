// Software rasterising of recorded immediate-mode 2D triangle strips (per-vertex ARGB colours,
// blended as the recorded render states say: alpha blending, or additive with destination one).
#pragma once
#include "hostsim/raster_png.h"
#include "hostsim/rwengine.h"

namespace hostsim {

void PaintIm2DPrimitive(Canvas& canvas, const Im2DPrimitive& primitive);

}  // namespace hostsim
