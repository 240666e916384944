/*
 * Turns a laser row into host draw calls and reads the origin and axes of the entities involved.
 * Meshes and emitter axes are kept per row between frames, so an unchanged beam or matrix costs
 * little. A row may come to hold another laser after a removal; the kept data is checked against
 * its inputs, not against an id.
 */
#include "lasers/host_view.h"

#include "common/host/entity.h"
#include "common/host/im3d.h"
#include "common/host/object.h"
#include "common/probes.h"
#include "lasers/core/beam_mesh.h"

namespace mod_wrp {

namespace {
// Each row of the frame's copy of the table keeps its beam's mesh, handed to the host as it is
// until the beam changes (the host only reads the vertices it transforms).
core::KeptBeam g_beams[core::kMaxLasers];
// Filled from matrices only; placements are worked out afresh on each call.
core::KeptAxes g_emitterAxes[core::kMaxLasers];

bool PlacementOriginAndAxes(const void* entity, core::Axes* out) {
    const host::RwV3d position = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    const float heading = host::Field<float>(entity, host::placement::kHeading);
    if (!core::IsFinite(position) || !fk::IsFiniteHostFloat(heading)) return false;
    *out = core::AxesFromPlacement(position, heading);
    return true;
}

}  // namespace

void RenderStraightLaserBeam(int row, host::RwV3d start, host::RwV3d end, float width, core::Rgb rgb,
                             std::uint8_t alpha) {
    if (row < 0 || row >= core::kMaxLasers) return;
    core::KeptBeam& beam = g_beams[row];
    // False means the beam is too short to have a mesh, so nothing is drawn.
    if (!core::KeepBeamMesh(beam, {start, end, width, rgb.r, rgb.g, rgb.b, alpha})) return;
    core::BeamMesh& m = beam.mesh;
    // The pipeline is ended only after a successful transform.
    if (!host::im3d::Transform(m.vertices, static_cast<std::uint32_t>(m.vertexCount))) return;
    host::im3d::RenderIndexedTriangles(m.indices, m.indexCount);
    host::im3d::End();
}

bool GetEntityOriginAndAxes(const void* entity, core::Axes* out) {
    const void* matrix = host::entity::Matrix(entity);
    if (fk::IsPlausiblePtr(matrix)) return core::AxesFromMatrix(static_cast<const float*>(matrix), out);
    return PlacementOriginAndAxes(entity, out);
}

bool GetEmitterOriginAndAxes(int row, const void* emitter, core::Axes* out) {
    // A row outside the arrays still gets its axes, just without the kept copy.
    if (row < 0 || row >= core::kMaxLasers) return GetEntityOriginAndAxes(emitter, out);
    const void* matrix = host::entity::Matrix(emitter);
    if (fk::IsPlausiblePtr(matrix))
        return core::KeepAxesFromMatrix(g_emitterAxes[row], static_cast<const float*>(matrix), out);
    return PlacementOriginAndAxes(emitter, out);
}

}  // namespace mod_wrp
