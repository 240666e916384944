/*
 * Turns spray records into textured meshes on the wall. RenderSingleSpotLocked takes one record
 * from culling through texture lookup and wall fitting to its computed look, then draws underlay,
 * tag and brackets. Vertices are kept per record slot between frames, and the texture cache is
 * shared, so it must run under the module lock. The decal render states must be set already.
 */
#include "spray/host_view/decal_draw.h"

#include "common/host/camera.h"
#include "common/host/clock.h"
#include "common/host/im3d.h"
#include "common/host/renderstate.h"
#include "common/host/worldclock.h"
#include "spray/host_view.h"
#include "spray/host_view/tag_textures.h"
#include "spray/state.h"

namespace mod_spray {

namespace {

namespace rs = host::renderstate;
namespace im3d = host::im3d;

// Every record slot keeps its two decal meshes (underlay, tag) and the preview its brackets;
// the host is handed the kept vertices (it only reads what it transforms). One static index
// list serves every decal.
struct KeptRecord {
    // Separate meshes, since the two decals differ in size, lift and look.
    core::KeptDecal underlay, tag;
};
KeptRecord g_kept[core::kRecordSlots];
core::KeptBrackets g_previewBrackets;
std::uint16_t g_gridIdx[core::kGridIndexCount];
bool g_gridIdxReady = false;

// Ignores no entity, unlike the script's ray cast, which leaves out the ped.
bool ProbeWall(void*, host::RwV3d from, host::RwV3d to, host::RwV3d* hitPos, host::RwV3d* hitNormal) {
    return CastWallLine(from, to, nullptr, hitPos, hitNormal);
}

struct UnderlayPicture {
    host::RwTexture* texture;
    float aspect;
};

// Underlay 1 is the rival tag; from 2 on the number is a catalog index plus 2, so 2 means entry 0.
// A picture that cannot be loaded falls back to the rival tag.
UnderlayPicture UnderlayTextureLocked(int underlay) {
    if (underlay >= 2) {
        float aspect = 1.0f;
        host::RwTexture* texture = GetOrLoadCatalogTextureLocked(underlay - 2, aspect);
        if (texture) return {texture, core::ClampAspect(aspect)};
        return {RivalTextureLocked(), core::ClampAspect(aspect)};
    }
    return {RivalTextureLocked(), 1.0f};
}

void DrawDecal(core::KeptDecal& kept, const core::SpraySpot& spot, const core::WallBasis& basis,
               const core::DecalLook& look, host::RwTexture* texture) {
    if (!look.draw) return;
    // Null grid offsets tell the mesh code that the wall probes found nothing to follow.
    RenderDecalMesh(kept, spot.pos, basis, look.halfW, look.halfH, look.lift, texture, look.reveal, look.revealMode,
                    look.alpha, look.rgb, spot.gridHasHits ? spot.gridOffsets : nullptr, spot.fitSerial);
}

}  // namespace

void RenderDecalMesh(core::KeptDecal& kept, const host::RwV3d& centre, const core::WallBasis& basis, float halfW,
                     float halfH, float lift, host::RwTexture* texture, float reveal, bool revealMode, float alpha,
                     std::uint32_t rgb, const float* gridOffsets, std::uint32_t fitSerial) {
    // The negated test also turns away a NaN alpha.
    if (!texture || !(alpha > 0.01f)) return;
    if (!g_gridIdxReady) {
        core::BuildGridIndices(g_gridIdx);
        g_gridIdxReady = true;
    }
    core::KeepDecalVertices(kept, centre, basis, halfW, halfH, lift, reveal, revealMode, alpha, rgb, gridOffsets,
                            fitSerial);
    // End belongs to a successful Transform, so a refused one returns before it.
    if (!im3d::Transform(kept.vertices, core::kGridCells, im3d::kFlagVertexUv | im3d::kFlagVertexRgba)) return;
    rs::BindStage0Texture(texture);
    im3d::RenderIndexedTriangles(g_gridIdx, core::kGridIndexCount);
    im3d::End();
}

void RenderWallCornerBrackets(const host::RwV3d& centre, const core::WallBasis& basis, float halfW, float halfH,
                              float lift, std::uint32_t argb) {
    core::KeptBrackets& kept = g_previewBrackets;
    core::KeepBracketMesh(kept, centre, basis, halfW, halfH, lift, argb);
    rs::UnbindStage0Texture();
    // The brackets have no texture coordinates, so both stages take the vertex colour alone.
    // Modulate is put back below for the decals drawn next.
    rs::SetStage(0, rs::kColorOp, rs::kTopSelectArg2);
    rs::SetStage(0, rs::kAlphaOp, rs::kTopSelectArg2);
    if (im3d::Transform(kept.vertices, core::kBracketVertexCount, im3d::kFlagVertexRgba)) {
        im3d::RenderIndexedTriangles(kept.indices, core::kBracketIndexCount);
        im3d::End();
    }
    rs::SetStage(0, rs::kColorOp, rs::kTopModulate);
    rs::SetStage(0, rs::kAlphaOp, rs::kTopModulate);
}

// Read once per frame, so all records share one camera position, time and tint.
FrameView ReadFrameView() {
    return {host::camera::Position(), host::clock::GameTimeMs(),
            core::NightTint(host::worldclock::Hours(), host::worldclock::Minutes())};
}

void RenderSingleSpotLocked(core::SpraySpot& spot, bool isPreview, const FrameView& frame, int slot) {
    // The slot indexes g_kept below.
    if (slot < 0 || slot >= core::kRecordSlots) return;
    const host::RwV3d& cameraPos = frame.cameraPos;
    if (core::IsCulled(spot, cameraPos)) return;
    const core::WallBasis basis = core::CachedWallBasis(spot);
    // Both pictures of this record stay cached until it is drawn.
    core::BeginCacheRecord(g_texCache);
    float tagAspect = 1.0f;
    host::RwTexture* tagTexture = GetOrLoadCatalogTextureLocked(spot.imageIdx, tagAspect);
    tagAspect = core::ClampAspect(tagAspect);
    const float halfW = core::HalfSize(spot.width);
    // The tag's height follows from its picture, not from the record: halfW 1 with aspect 2 gives
    // halfH 0.5.
    const float halfH = halfW / tagAspect;
    // The line tests run while the record is not fitted yet, and after culling, so a culled record
    // costs none. The probe spans the wider of tag and underlay, because both use the same grid
    // offsets.
    if (!spot.surfaceFitted) {
        const float halfU = core::HalfSize(core::UnderlaySize(spot));
        const float probeHalfW = spot.underlay > 0 && halfU > halfW ? halfU : halfW;
        core::FitToWall(spot, basis, probeHalfW, halfH, isPreview, &ProbeWall, nullptr);
    }
    const float distance = core::Length(cameraPos - spot.pos);
    // Faded-out records stop before the underlay is fetched and the look computed.
    if (!(core::DistanceFade(distance) > 0.01f)) return;
    UnderlayPicture underlay{nullptr, 1.0f};
    if (spot.underlay > 0) underlay = UnderlayTextureLocked(spot.underlay);
    const core::LookInputs inputs{distance, tagAspect, underlay.aspect, frame.nightTint, frame.nowMs};
    const core::RecordLook look = core::ComputeRecordLook(spot, isPreview, inputs);
    // The underlay must come first: with depth writes off, the tag blends over it by draw order.
    DrawDecal(g_kept[slot].underlay, spot, basis, look.underlay, underlay.texture);
    DrawDecal(g_kept[slot].tag, spot, basis, look.tag, tagTexture);
    if (look.brackets.draw)
        RenderWallCornerBrackets(spot.pos, basis, look.brackets.halfW, look.brackets.halfH, look.brackets.lift,
                                 look.brackets.argb);
}

}  // namespace mod_spray
