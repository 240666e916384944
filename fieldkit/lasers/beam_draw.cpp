#include "lasers/beam_draw.h"

#include "common/host/im3d.h"
#include "lasers/core/beam_mesh.h"

namespace mod_wrp {

namespace {
// One beam of the largest size fits: 162 vertices, 432 indices.
core::BeamMesh g_beam;
}  // namespace

void RenderStraightLaserBeam(host::RwV3d start, host::RwV3d end, float width, core::Rgb rgb, std::uint8_t alpha) {
    if (!core::BuildBeamMesh(start, end, width, rgb.r, rgb.g, rgb.b, alpha, g_beam)) return;
    if (!host::im3d::Transform(g_beam.vertices, static_cast<std::uint32_t>(g_beam.vertexCount))) return;
    host::im3d::RenderIndexedTriangles(g_beam.indices, g_beam.indexCount);
    host::im3d::End();
}

}  // namespace mod_wrp
