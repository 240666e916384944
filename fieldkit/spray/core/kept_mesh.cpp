/*
 * Reuses decal and bracket vertices between calls by comparing each call's inputs with the keys
 * stored beside the mesh. A decal goes through three stages in a fixed order: points on the wall
 * plane, positions raised off it, then colours. Redoing the first stage forces the second, while
 * colours depend on neither. A bracket mesh has one key for its shape and a separate colour that
 * can be swapped without a rebuild.
 */
#include "spray/core/kept_mesh.h"

#include "common/same_bits.h"

namespace mod_spray::core {

namespace {

// The grid's points on the wall plane, its normals and its texture coordinates.
void Place(KeptDecal& kept, const DecalPlacementKey& key) {
    const WallBasis& b = key.basis;
    // Columns run from -halfW at c = 0 through 0 at c = 3 to +halfW at c = 6; rows run from +halfH
    // at r = 0 down to -halfH at r = 4.
    RwV3d across[kGridColumns];
    for (int c = 0; c < kGridColumns; ++c) across[c] = b.right * (key.halfW * (c / 6.0f - 0.5f) * 2.0f);
    RwV3d down[kGridRows];
    for (int r = 0; r < kGridRows; ++r) down[r] = b.up * (key.halfH * (0.5f - r * 0.25f) * 2.0f);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int k = r * kGridColumns + c;
            kept.onWall[k] = key.centre + across[c] + down[r];
            kept.vertices[k].normal = b.normal;
            kept.vertices[k].u = c / 6.0f;
            kept.vertices[k].v = r * 0.25f;
        }
    }
}

void Lift(KeptDecal& kept, RwV3d normal, float lift, const float* offsets) {
    for (int k = 0; k < kGridCells; ++k) {
        const float raise = lift + (offsets ? offsets[k] : 0.0f);
        kept.vertices[k].position = kept.onWall[k] + normal * raise;
    }
}

void Colour(KeptDecal& kept, float reveal, bool revealMode, float alpha, std::uint32_t rgb) {
    // From 0.999 on the pattern is skipped and the whole decal gets one colour.
    if (revealMode && reveal < 0.999f) {
        for (int k = 0; k < kGridCells; ++k) kept.vertices[k].color = VertexColour(rgb, RevealAlphaAtCell(alpha, reveal, k));
        return;
    }
    const std::uint32_t flat = VertexColour(rgb, alpha);
    for (host::RwIm3DVertex& v : kept.vertices) v.color = flat;
}

}  // namespace

// The result points into `kept`, so a later call with the same `kept` can rewrite it.
const host::RwIm3DVertex* KeepDecalVertices(KeptDecal& kept, RwV3d centre, const WallBasis& basis, float halfW,
                                            float halfH, float lift, float reveal, bool revealMode, float alpha,
                                            std::uint32_t rgb, const float* offsets, std::uint32_t fitSerial) {
    const DecalPlacementKey placement{centre, basis, halfW, halfH};
    if (!kept.placed || !fk::SameBits(kept.placement, placement)) {
        Place(kept, placement);
        kept.placement = placement;
        kept.placed = true;
        // Positions are built from the wall points and the normal, so the old lift no longer holds
        // even if its key still matches.
        kept.lifted = false;
    }
    // Offsets are compared by their fit serial, not by content. A flat decal stores 0, so a new
    // fit does not lift it again.
    const DecalLiftKey lifted{lift, offsets ? 1u : 0u, offsets ? fitSerial : 0u};
    if (!kept.lifted || !fk::SameBits(kept.lift, lifted)) {
        Lift(kept, basis.normal, lift, offsets);
        kept.lift = lifted;
        kept.lifted = true;
    }
    const DecalColourKey colour{reveal, revealMode ? 1u : 0u, alpha, rgb};
    if (!kept.coloured || !fk::SameBits(kept.colour, colour)) {
        Colour(kept, reveal, revealMode, alpha, rgb);
        kept.colour = colour;
        kept.coloured = true;
    }
    return kept.vertices;
}

void KeepBracketMesh(KeptBrackets& kept, RwV3d centre, const WallBasis& basis, float halfW, float halfH, float lift,
                     std::uint32_t argb) {
    const BracketKey key{centre, basis, halfW, halfH, lift};
    if (kept.valid && fk::SameBits(kept.key, key)) {
        if (kept.argb == argb) return;
        for (host::RwIm3DVertex& v : kept.vertices) v.color = argb;
        kept.argb = argb;
        return;
    }
    BuildBracketMesh(kept.vertices, kept.indices, centre, basis, halfW, halfH, lift, argb);
    kept.key = key;
    kept.argb = argb;
    kept.valid = true;
}

}  // namespace mod_spray::core
