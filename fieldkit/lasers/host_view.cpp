#include "lasers/host_view.h"

#include "common/host/entity.h"
#include "common/host/im3d.h"
#include "common/host/object.h"
#include "common/probes.h"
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

bool GetEntityOriginAndAxes(const void* entity, core::Axes* out) {
    const void* matrix = host::entity::Matrix(entity);
    if (fk::IsPlausiblePtr(matrix)) return core::AxesFromMatrix(static_cast<const float*>(matrix), out);
    const host::RwV3d position = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    const float heading = host::Field<float>(entity, host::placement::kHeading);
    if (!core::IsFinite(position) || !fk::IsFiniteHostFloat(heading)) return false;
    *out = core::AxesFromPlacement(position, heading);
    return true;
}

}  // namespace mod_wrp
