// Spray tags: per drawn record the cached wall basis, the look and the 5 x 7 decal meshes
// (underlay and tag), and the preview's corner brackets; records already fitted to their wall.
#include <initializer_list>

#include "module_work.h"
#include "spray/core/decal_math.h"

namespace frame_bench {

namespace {

using namespace mod_spray::core;

SprayRecords g_records;
host::RwIm3DVertex g_verts[kGridCells];
host::RwIm3DVertex g_brackets[kBracketVertexCount];
std::uint16_t g_bracketIdx[kBracketIndexCount];

void Place(SpraySpot& s, int i, float progress) {
    s = SpraySpot{};
    s.used = 1;
    s.width = 1.5f;
    s.height = 1.6f;
    s.underlay = 1;
    s.pos = {static_cast<float>(i % 10), 5, 1 + static_cast<float>(i / 10) * 0.5f};
    s.normal = {0, -1, 0};
    s.progress = progress;
    s.gridHasHits = 1;
    s.surfaceFitted = 1;
    for (int k = 0; k < kGridCells; ++k) s.gridOffsets[k] = 0.01f * static_cast<float>(k);
}

// A quarter holds 16 of the 64 archived tags and 3 of the 15 spots; the preview is always shown.
void Fill(int quarters) {
    g_records = SprayRecords{};
    g_records.persistedCount = Filled(kArchiveCapacity, quarters);
    for (int i = 0; i < g_records.persistedCount; ++i) Place(g_records.persisted[i], i, 1.0f);
    for (int i = 0; i < Filled(kSpotCount + 1, quarters) - 1; ++i) Place(g_records.spots[i], i, 0.5f);
    Place(g_records.preview, 0, 1.0f);
}

float DrawRecord(SpraySpot& s, bool preview, std::uint32_t now, float tint) {
    const RwV3d camera{0, -10, 2};
    if (IsCulled(s, camera)) return 0;
    const WallBasis b = CachedWallBasis(s);
    const float dist = Length(camera - s.pos);
    const RecordLook look = ComputeRecordLook(s, preview, {dist, 1.0f, 1.0f, tint, now});
    float acc = 0;
    for (const DecalLook* d : {&look.underlay, &look.tag}) {
        if (!d->draw) continue;
        BuildDecalVertices(g_verts, s.pos, b, d->halfW, d->halfH, d->lift, d->reveal, d->revealMode, d->alpha, d->rgb,
                           s.gridHasHits ? s.gridOffsets : nullptr);
        acc += static_cast<float>(g_verts[17].color & 0xFF);
    }
    if (look.brackets.draw) {
        BuildBracketMesh(g_brackets, g_bracketIdx, s.pos, b, look.brackets.halfW, look.brackets.halfH,
                         look.brackets.lift, look.brackets.argb);
        acc += static_cast<float>(g_brackets[5].color & 0xFF);
    }
    return acc;
}

float Frame(std::uint32_t nowMs) {
    const float tint = NightTint(21, 30);
    float acc = 0;
    if (g_records.preview.used) acc += DrawRecord(g_records.preview, true, nowMs, tint);
    for (int i = 0; i < g_records.persistedCount; ++i)
        if (g_records.persisted[i].used) acc += DrawRecord(g_records.persisted[i], false, nowMs, tint);
    for (SpraySpot& s : g_records.spots)
        if (s.used) acc += DrawRecord(s, false, nowMs, tint);
    return acc;
}

}  // namespace

const ModuleWork kSprayWork{"spray", "64 archived tags, 15 spots sprayed half, the preview", &Fill, &Frame};

}  // namespace frame_bench
