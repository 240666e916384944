/*
 * Builds a beam as nine flat ribbons, three directions around its line with three layers of width
 * and colour each. BuildBeamMesh works out the points and then rewrites only what the mesh does
 * not hold yet: MoveRibbons changes positions alone, AddRibbon writes more, and BuildIndices runs
 * when the segment count changes. The mesh's indexSegments and layerColours describe what its
 * arrays contain, so code that changes the arrays has to keep them true. KeepBeamMesh skips the
 * whole build for unchanged inputs.
 */
#include "lasers/core/beam_mesh.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "common/same_bits.h"
#include "lasers/core/beam_geometry.h"

namespace mod_wrp::core {

namespace {

using host::RwV3d;

constexpr float kMinBeam = 0.02f;
constexpr float kUpScale = 0.8660254f;

struct Ribbon {
    float halfWidth;
    std::uint32_t color;
};

// The points along the beam, shared by all nine ribbons.
struct BeamPoints {
    RwV3d at[kMaxBeamSegments + 1];
    float u[kMaxBeamSegments + 1];
};

// What the mesh still holds from its last build. Layout means normals, texture coordinates and
// indices, which depend on the segment count alone.
enum class Kept { kNothing, kLayout, kLayoutAndColours };

// A vertex position and the normal's x after it (0 in every beam vertex) as one 16-byte value:
// a beam that only moved rewrites each vertex with one store. Lane by lane the same float sums.
typedef float Lanes4 __attribute__((vector_size(16)));

Lanes4 Widen(RwV3d v) { return Lanes4{v.x, v.y, v.z, 0.0f}; }

void StorePositionAndNormalX(host::RwIm3DVertex& v, Lanes4 value) {
    // The 16-byte copy covers the 12 bytes of position and the float after them; with another
    // layout it would overwrite a different field.
    static_assert(offsetof(host::RwIm3DVertex, normal) == 12, "normal follows the position");
    std::memcpy(&v, &value, sizeof value);
}

// Only the positions of all nine ribbons: the mesh holds this segment count's layout and these
// colours already.
void MoveRibbons(BeamMesh& m, const BeamPoints& points, const RwV3d (&dirs)[3], const Ribbon (&layers)[3],
                 int segments) {
    Lanes4 at[kMaxBeamSegments + 1];
    for (int k = 0; k <= segments; ++k) at[k] = Widen(points.at[k]);
    host::RwIm3DVertex* v = m.vertices;
    // Directions outside, layers inside, as in BuildBeamMesh's AddRibbon loop. Another order would
    // put positions on vertices that hold a different layer's colour.
    for (const RwV3d& dir : dirs) {
        for (const Ribbon& layer : layers) {
            const RwV3d offset = dir * layer.halfWidth;
            const Lanes4 out = Widen(offset), back = Widen(offset * -1.0f);
            for (int k = 0; k <= segments; ++k) {
                StorePositionAndNormalX(v[2 * k], at[k] + out);
                StorePositionAndNormalX(v[2 * k + 1], at[k] + back);
            }
            v += 2 * (segments + 1);
        }
    }
    m.vertexCount = static_cast<int>(v - m.vertices);
}

// Writes one ribbon's vertices. With kLayout the mesh already holds this segment count's normals
// and texture coordinates (they depend on nothing else), so only positions and colours are
// written.
void AddRibbon(BeamMesh& m, const BeamPoints& points, RwV3d dir, const Ribbon& ribbon, int segments, Kept kept) {
    const RwV3d offset = dir * ribbon.halfWidth;
    const RwV3d back = offset * -1.0f;
    host::RwIm3DVertex* v = m.vertices + m.vertexCount;
    if (kept == Kept::kLayout) {
        for (int k = 0; k <= segments; ++k) {
            const RwV3d p = points.at[k];
            v[2 * k].position = p + offset;
            v[2 * k].color = ribbon.color;
            v[2 * k + 1].position = p + back;
            v[2 * k + 1].color = ribbon.color;
        }
    } else {
        for (int k = 0; k <= segments; ++k) {
            const RwV3d p = points.at[k];
            // Vertices go in pairs, one on each edge: u runs from 0 to 1 along the beam, and v is
            // 0 on one edge and 1 on the other.
            v[2 * k] = {p + offset, {0, 0, 0}, ribbon.color, points.u[k], 0.0f};
            v[2 * k + 1] = {p + back, {0, 0, 0}, ribbon.color, points.u[k], 1.0f};
        }
    }
    m.vertexCount += 2 * (segments + 1);
}

void BuildIndices(BeamMesh& m, int segments) {
    int n = 0;
    for (int ribbon = 0; ribbon < kRibbonsPerBeam; ++ribbon) {
        // Two triangles per segment. With 2 segments a ribbon has 6 vertices, so ribbon 1 starts
        // at 6 and its first triangles are 6, 7, 9 and 6, 9, 8.
        const int first = ribbon * 2 * (segments + 1);
        for (int k = 0; k < segments; ++k) {
            const auto h = static_cast<std::uint16_t>(first + 2 * k);
            const std::uint16_t tri[6] = {h, static_cast<std::uint16_t>(h + 1), static_cast<std::uint16_t>(h + 3),
                                          h, static_cast<std::uint16_t>(h + 3), static_cast<std::uint16_t>(h + 2)};
            for (const std::uint16_t i : tri) m.indices[n++] = i;
        }
    }
    m.indexSegments = segments;
}

}  // namespace

// One segment per 4 units of length, rounded up past each multiple: length 10 gives 3, and length
// 3 gives 1, raised to 2.
int BeamSegments(float length) {
    const int n = static_cast<int>(std::floor(length * 0.25f)) + 1;
    return n < 2 ? 2 : (n > kMaxBeamSegments ? kMaxBeamSegments : n);
}

bool BuildBeamMesh(RwV3d start, RwV3d end, float width, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a, BeamMesh& m) {
    // Cleared first so that a refused beam leaves nothing to draw. The record of layout and
    // colours stays, as the arrays are not touched by a refusal.
    m.vertexCount = 0;
    m.indexCount = 0;
    const RwV3d d{end.x - start.x, end.y - start.y, end.z - start.z};
    const float L = Length(d);
    // Written as a negated test so that a NaN length fails it; the second test stops an infinite
    // one.
    if (!(L >= kMinBeam) || !std::isfinite(L)) return false;
    const RwV3d dir = d * (1.0f / L);
    // The cross product with the z axis shrinks to nothing as the beam nears vertical, so steep
    // beams are measured against the x axis.
    const RwV3d reference = std::fabs(dir.z) < 0.92f ? RwV3d{0, 0, 1} : RwV3d{1, 0, 0};
    const RwV3d side = NormalisedOrUp(Cross(dir, reference), kMinBeamVectorLength);
    const RwV3d upRaw = Cross(dir, side);
    const RwV3d up =
        Length(upRaw) < 1e-6f ? RwV3d{0, 0, kUpScale} : NormalisedOrUp(upRaw, kMinBeamVectorLength) * kUpScale;
    const RwV3d ribbonDirs[3] = {side, up + side * 0.5f, up + side * -0.5f};

    const Ribbon layers[3] = {
        {2.5f * width, Argb(static_cast<std::uint8_t>(a * 48 / 255), r, g, b)},
        {width, Argb(static_cast<std::uint8_t>(a * 165 / 255), r, g, b)},
        {0.3f * width, Argb(a, CoreChannel(r), CoreChannel(g), CoreChannel(b))},
    };
    const int segments = BeamSegments(L);
    const float step = 1.0f / static_cast<float>(segments);
    BeamPoints points;
    for (int k = 0; k <= segments; ++k) {
        points.u[k] = static_cast<float>(k) * step;
        points.at[k] = start + d * points.u[k];
    }
    const bool layoutReady = m.indexSegments == segments;
    // Matching colours count only with a matching layout, since another segment count shifts where
    // each ribbon starts in the vertex array.
    const bool coloursReady = layoutReady && m.layerColours[0] == layers[0].color &&
                              m.layerColours[1] == layers[1].color && m.layerColours[2] == layers[2].color;
    const Kept kept = coloursReady ? Kept::kLayoutAndColours : (layoutReady ? Kept::kLayout : Kept::kNothing);
    if (kept == Kept::kLayoutAndColours) {
        MoveRibbons(m, points, ribbonDirs, layers, segments);
    } else {
        for (const RwV3d& ribbonDir : ribbonDirs) {
            for (const Ribbon& layer : layers) AddRibbon(m, points, ribbonDir, layer, segments, kept);
        }
    }
    if (!layoutReady) BuildIndices(m, segments);
    for (int i = 0; i < 3; ++i) m.layerColours[i] = layers[i].color;
    // Set on each successful build, because the count was cleared above even when the indices
    // themselves are reused.
    m.indexCount = kRibbonsPerBeam * 6 * segments;
    return true;
}

bool KeepBeamMesh(KeptBeam& kept, const BeamInputs& in) {
    // A refused beam is remembered as well: the same inputs return false again without a new
    // attempt.
    if (kept.valid && fk::SameBits(kept.inputs, in)) return kept.built;
    kept.inputs = in;
    kept.valid = true;
    kept.built = BuildBeamMesh(in.start, in.end, in.width, in.r, in.g, in.b, in.a, kept.mesh);
    return kept.built;
}

}  // namespace mod_wrp::core
