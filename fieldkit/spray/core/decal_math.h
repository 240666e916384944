// Decal geometry and looks: the wall basis, tag and underlay sizes, the wall fit from a grid of
// line tests, lift, distance fade, night tint, the reveal pattern and the two meshes (the 5 x 7
// tag grid and the preview's corner brackets).
#pragma once
#include <cmath>
#include <cstdint>

#include "spray/core/spray_spot.h"

namespace mod_spray::core {

constexpr int kGridIndexCount = 144;
constexpr int kBracketVertexCount = 32;
constexpr int kBracketIndexCount = 48;

struct WallBasis {
    RwV3d normal, right, up;
};
WallBasis MakeWallBasis(RwV3d normal);
// The basis of the record's normal, from its cache while the normal is the one it was made from.
WallBasis CachedWallBasis(SpraySpot& spot);

// The small rules every drawn record goes through each frame are inline.

// Half of min(size, 4.5); 0.2 when the size is not finite or below 0.4.
inline float HalfSize(float size) {
    if (!IsFinite(size) || size < 0.4f) return 0.2f;
    return 0.5f * std::fmin(size, 4.5f);
}
// Width of the underlay picture: `height` when above 0.35, else width * 1.05.
inline float UnderlaySize(const SpraySpot& s) { return s.height > 0.35f ? s.height : s.width * 1.05f; }
// Picture aspect clamped to 0.25 .. 4 (not finite: 0.25).
inline float ClampAspect(float aspect) {
    if (!IsFinite(aspect)) return 0.25f;
    return fk::geom::Clamp(aspect, 0.25f, 4.0f);
}

// Nothing is drawn beyond 140 m or with the camera behind the wall plane.
inline bool IsCulled(const SpraySpot& s, RwV3d cameraPos) {
    constexpr float kMaxDrawDistanceSq = 19600.0f;  // 140 m
    constexpr float kBehindWall = -0.05f;
    const RwV3d d = cameraPos - s.pos;
    return !(Dot(d, d) <= kMaxDrawDistanceSq) || Dot(d, s.normal) < kBehindWall;
}

// A line test from `from` to `to`: true on a hit, with its position and surface normal.
using LineProbe = bool (*)(void* context, RwV3d from, RwV3d to, RwV3d* hitPos, RwV3d* hitNormal);

// Fits the record to the wall (grid of line tests across the probe half-width `probeHalfW` and
// the tag's half height) and fills its render cache; the preview probes only 3 x 3 cells.
void FitToWall(SpraySpot& spot, const WallBasis& basis, float probeHalfW, float halfH, bool isPreview,
               LineProbe probe, void* context);

struct Lifts {
    float tag, top, bracket;
};
Lifts ComputeLifts(const SpraySpot& spot, float distance);
// 1 up to 120 m, then down to 0 at 140 m.
inline float DistanceFade(float distance) {
    if (!(distance > 120.0f)) return 1.0f;
    return (140.0f - distance) / 20.0f;
}
// Darker at night: 0.72 from 22:00 to 05:00, easing between 05:00-08:00 and 19:00-22:00.
float NightTint(int hours, int minutes);
float SmoothStep(float x);

// One decal draw: a picture over the grid.
struct DecalLook {
    bool draw;
    float halfW, halfH, lift;
    float reveal;
    bool revealMode;
    float alpha;
    std::uint32_t rgb;  // 0x00RRGGBB
};
struct BracketLook {
    bool draw;
    float halfW, halfH, lift;
    std::uint32_t argb;
};
struct RecordLook {
    DecalLook underlay, tag;
    BracketLook brackets;
};

struct LookInputs {
    float distance;
    float tagAspect;       // clamped
    float underlayAspect;  // clamped
    float nightTint;
    std::uint32_t nowMs;
};
// What to draw for one record (`underlay` only when the record has one).
RecordLook ComputeRecordLook(const SpraySpot& spot, bool isPreview, const LookInputs& in);

// Vertex alpha of the reveal pattern at texture coordinates (u, v): the tag shows up from the
// bottom left to the top right with a ragged edge as `reveal` grows.
float RevealAlpha(float alpha, float reveal, float u, float v);
// RevealAlpha at grid cell k (row k / 7, column k % 7).
float RevealAlphaAtCell(float alpha, float reveal, int cell);
// rgb with the alpha byte of `alpha` (0..1); rgb alone for a negative or non-finite alpha.
std::uint32_t VertexColour(std::uint32_t rgb, float alpha);

void BuildGridIndices(std::uint16_t (&indices)[kGridIndexCount]);

// The 35 vertices of a decal: `offsets` (35, or null for a flat wall) lift each vertex off the
// wall plane.
void BuildDecalVertices(host::RwIm3DVertex (&out)[kGridCells], RwV3d centre, const WallBasis& basis, float halfW,
                        float halfH, float lift, float reveal, bool revealMode, float alpha, std::uint32_t rgb,
                        const float* offsets);

// Four corner brackets (eight rectangles) around a decal of half sizes halfW x halfH.
void BuildBracketMesh(host::RwIm3DVertex (&out)[kBracketVertexCount], std::uint16_t (&indices)[kBracketIndexCount],
                      RwV3d centre, const WallBasis& basis, float halfW, float halfH, float lift, std::uint32_t argb);

}  // namespace mod_spray::core
