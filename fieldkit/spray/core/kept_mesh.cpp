#include "spray/core/kept_mesh.h"

namespace mod_spray::core {

namespace {

using fk::geom::BitIdentical;

bool SameBasis(const WallBasis& a, const WallBasis& b) {
    return BitIdentical(a.normal, b.normal) && BitIdentical(a.right, b.right) && BitIdentical(a.up, b.up);
}

bool Same(const DecalPlacementKey& a, const DecalPlacementKey& b) {
    return BitIdentical(a.centre, b.centre) && SameBasis(a.basis, b.basis) && BitIdentical(a.halfW, b.halfW) &&
           BitIdentical(a.halfH, b.halfH);
}

bool Same(const DecalLiftKey& a, const DecalLiftKey& b) {
    return BitIdentical(a.lift, b.lift) && a.followsOffsets == b.followsOffsets && a.fitSerial == b.fitSerial;
}

bool Same(const DecalColourKey& a, const DecalColourKey& b) {
    return BitIdentical(a.reveal, b.reveal) && a.revealMode == b.revealMode && BitIdentical(a.alpha, b.alpha) &&
           a.rgb == b.rgb;
}

bool Same(const BracketKey& a, const BracketKey& b) {
    return BitIdentical(a.centre, b.centre) && SameBasis(a.basis, b.basis) && BitIdentical(a.halfW, b.halfW) &&
           BitIdentical(a.halfH, b.halfH) && BitIdentical(a.lift, b.lift) && a.argb == b.argb;
}

// The grid's points on the wall plane, its normals and its texture coordinates.
void Place(KeptDecal& kept, const DecalPlacementKey& key) {
    const WallBasis& b = key.basis;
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
    if (revealMode && reveal < 0.999f) {
        for (int k = 0; k < kGridCells; ++k) kept.vertices[k].color = VertexColour(rgb, RevealAlphaAtCell(alpha, reveal, k));
        return;
    }
    const std::uint32_t flat = VertexColour(rgb, alpha);
    for (host::RwIm3DVertex& v : kept.vertices) v.color = flat;
}

}  // namespace

const host::RwIm3DVertex* KeepDecalVertices(KeptDecal& kept, RwV3d centre, const WallBasis& basis, float halfW,
                                            float halfH, float lift, float reveal, bool revealMode, float alpha,
                                            std::uint32_t rgb, const float* offsets, std::uint32_t fitSerial) {
    const DecalPlacementKey placement{centre, basis, halfW, halfH};
    if (!kept.placed || !Same(kept.placement, placement)) {
        Place(kept, placement);
        kept.placement = placement;
        kept.placed = true;
        kept.lifted = false;
    }
    const DecalLiftKey lifted{lift, offsets != nullptr, offsets ? fitSerial : 0u};
    if (!kept.lifted || !Same(kept.lift, lifted)) {
        Lift(kept, basis.normal, lift, offsets);
        kept.lift = lifted;
        kept.lifted = true;
    }
    const DecalColourKey colour{reveal, revealMode, alpha, rgb};
    if (!kept.coloured || !Same(kept.colour, colour)) {
        Colour(kept, reveal, revealMode, alpha, rgb);
        kept.colour = colour;
        kept.coloured = true;
    }
    return kept.vertices;
}

void KeepBracketMesh(KeptBrackets& kept, RwV3d centre, const WallBasis& basis, float halfW, float halfH, float lift,
                     std::uint32_t argb) {
    const BracketKey key{centre, basis, halfW, halfH, lift, argb};
    if (kept.valid && Same(kept.key, key)) return;
    BuildBracketMesh(kept.vertices, kept.indices, centre, basis, halfW, halfH, lift, argb);
    kept.key = key;
    kept.valid = true;
}

}  // namespace mod_spray::core
