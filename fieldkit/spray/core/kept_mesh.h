// Decal and bracket meshes kept from frame to frame: a record drawn again as before hands the
// host the vertices it already has. A decal is redone in three steps, each only when its own
// inputs changed: where it lies on the wall (placement, size, basis), how far it is lifted off
// the wall (lift, wall fit), and its colours (alpha, tint, reveal). The vertices are always
// those BuildDecalVertices and BuildBracketMesh give for the same inputs.
#pragma once
#include <cstdint>

#include "spray/core/decal_math.h"

namespace mod_spray::core {

// Every record drawn in a frame has its own slot: the preview, the archive entries, the spots.
constexpr int kPreviewSlot = 0;
constexpr int kFirstArchiveSlot = 1;
constexpr int kFirstSpotSlot = kFirstArchiveSlot + kArchiveCapacity;
constexpr int kRecordSlots = kFirstSpotSlot + kSpotCount;  // 80

struct DecalPlacementKey {
    RwV3d centre;
    WallBasis basis;
    float halfW, halfH;
};
struct DecalLiftKey {
    float lift;
    std::uint32_t followsOffsets;  // 0: flat
    std::uint32_t fitSerial;       // of the offsets followed
};
struct DecalColourKey {
    float reveal;
    std::uint32_t revealMode;  // 0 or 1
    float alpha;
    std::uint32_t rgb;
};

struct KeptDecal {
    bool placed, lifted, coloured;  // the keys describe the vertices
    DecalPlacementKey placement;
    DecalLiftKey lift;
    DecalColourKey colour;
    host::RwIm3DVertex vertices[kGridCells];
    RwV3d onWall[kGridCells];  // grid points on the wall plane, before the lift
};

// The decal's vertices for these inputs (as BuildDecalVertices), redoing only what changed.
// `offsets` (35, or null for a flat wall) must be the offsets written by the wall fit named
// `fitSerial`.
const host::RwIm3DVertex* KeepDecalVertices(KeptDecal& kept, RwV3d centre, const WallBasis& basis, float halfW,
                                            float halfH, float lift, float reveal, bool revealMode, float alpha,
                                            std::uint32_t rgb, const float* offsets, std::uint32_t fitSerial);

struct BracketKey {
    RwV3d centre;
    WallBasis basis;
    float halfW, halfH, lift;
};

struct KeptBrackets {
    bool valid;
    BracketKey key;       // the shape
    std::uint32_t argb;   // the colour of every vertex
    host::RwIm3DVertex vertices[kBracketVertexCount];
    std::uint16_t indices[kBracketIndexCount];
};

// The bracket mesh for these inputs (as BuildBracketMesh): rebuilt when the shape changed,
// recoloured when only the colour did (the preview's brackets pulse).
void KeepBracketMesh(KeptBrackets& kept, RwV3d centre, const WallBasis& basis, float halfW, float halfH, float lift,
                     std::uint32_t argb);

}  // namespace mod_spray::core
