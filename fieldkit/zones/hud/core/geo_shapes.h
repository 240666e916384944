// Outlines of the geometric bar styles as signed distances (negative inside).
#pragma once

namespace mod_zones {

// `style` 3..8 (ring, pie, triangle, trapezoid, pentagon, hexagon); x, y in [-1, 1], y down.
// Other styles give a large positive distance (nothing inside).
float EvalGeoShapeSDF(int style, float x, float y);

}  // namespace mod_zones
