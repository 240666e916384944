// A beam as a glowing ribbon mesh: three ribbon directions 60 degrees apart, each with a wide
// faint glow, a body and a near-white core.
#pragma once
#include <cstdint>

#include "common/host/types.h"

namespace mod_wrp::core {

constexpr int kMaxBeamSegments = 8;
constexpr int kRibbonsPerBeam = 9;
constexpr int kMaxBeamVertices = kRibbonsPerBeam * 2 * (kMaxBeamSegments + 1);  // 162
constexpr int kMaxBeamIndices = kRibbonsPerBeam * 6 * kMaxBeamSegments;         // 432

struct BeamMesh {
    host::RwIm3DVertex vertices[kMaxBeamVertices];
    std::uint16_t indices[kMaxBeamIndices];
    int vertexCount;
    int indexCount;
    // Segment count the index list, the normals and the texture coordinates were written for
    // (0: none). They depend on nothing else, so a mesh reused beam after beam keeps them while
    // the segment count stays.
    int indexSegments = 0;
    // Colours of the three layers the vertices carry (valid with `indexSegments`): a mesh
    // rebuilt in the same colours only moves its vertices.
    std::uint32_t layerColours[3] = {0, 0, 0};
};

// Everything a beam's mesh is built from.
struct BeamInputs {
    host::RwV3d start, end;
    float width;
    std::uint8_t r, g, b, a;
};

// One beam's mesh kept from frame to frame: a beam drawn again from the same inputs (a still
// beam, a stored segment) is not rebuilt, and a moving one keeps its layout and colours.
struct KeptBeam {
    bool valid = false;  // `inputs` and `built` describe `mesh`
    bool built = false;  // the last build gave a mesh (the beam was long enough)
    BeamInputs inputs;
    BeamMesh mesh;
};

// Fills `mesh` for a beam from `start` to `end` with half width `width`; false (nothing built)
// for a beam shorter than 0.02 m.
bool BuildBeamMesh(host::RwV3d start, host::RwV3d end, float width, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b, std::uint8_t a, BeamMesh& mesh);

// BuildBeamMesh into `kept` unless it already holds the mesh of exactly these inputs; the same
// result and the same vertices as building afresh.
bool KeepBeamMesh(KeptBeam& kept, const BeamInputs& inputs);

// Segments along a beam of length L: floor(L / 4) + 1 within 2..8.
int BeamSegments(float length);

// Near-white core colour channel: c + (1275 - 5c) / 6.
inline std::uint8_t CoreChannel(std::uint8_t c) { return static_cast<std::uint8_t>(c + (1275 - 5 * c) / 6); }

inline std::uint32_t Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | b;
}

}  // namespace mod_wrp::core
