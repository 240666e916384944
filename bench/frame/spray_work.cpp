// Spray tags, as the render hook draws them: per used record the culling, the cached wall basis,
// the texture cache lookup of its picture, the look, and the kept 5 x 7 decal meshes (underlay
// and tag) of its slot, brought up to date; the preview's kept corner brackets. Records were
// fitted to a slightly uneven wall when placed; four pictures are cached, as in a mission.
#include <initializer_list>

#include "module_work.h"
#include "spray/core/decal_math.h"
#include "spray/core/kept_mesh.h"
#include "spray/core/tex_cache.h"

namespace frame_bench {

namespace {

using namespace mod_spray::core;

constexpr int kPictures = 4;

SprayRecords g_records;
TexCache g_texCache;
KeptDecal g_kept[kRecordSlots][2];
KeptBrackets g_brackets;
int g_texture;

// A wall along y = 5 facing -y, a few millimetres uneven.
bool ProbeWall(void*, RwV3d from, RwV3d to, RwV3d* hitPos, RwV3d* hitNormal) {
    const RwV3d mid = (from + to) * 0.5f;
    *hitPos = {mid.x, 5.0f - 0.004f * static_cast<float>(static_cast<int>(mid.x * 7.0f) % 3), mid.z};
    *hitNormal = {0, -1, 0};
    return true;
}

void Place(SpraySpot& s, int i, float progress) {
    s = SpraySpot{};
    s.used = 1;
    s.imageIdx = i % kPictures;
    s.width = 1.5f;
    s.height = 1.6f;
    s.underlay = 1;
    s.pos = {static_cast<float>(i % 10), 5, 1 + static_cast<float>(i / 10) * 0.5f};
    s.normal = {0, -1, 0};
    s.progress = progress;
    FitToWall(s, MakeWallBasis(s.normal), HalfSize(UnderlaySize(s)), HalfSize(s.width), false, &ProbeWall, nullptr);
}

// A quarter holds 16 of the 64 archived tags and 3 of the 15 spots; the preview is always shown.
void Fill(int quarters) {
    g_records = SprayRecords{};
    g_records.persistedCount = Filled(kArchiveCapacity, quarters);
    for (int i = 0; i < g_records.persistedCount; ++i) Place(g_records.persisted[i], i, 1.0f);
    for (int i = 0; i < Filled(kSpotCount + 1, quarters) - 1; ++i) Place(g_records.spots[i], i, 0.5f);
    Place(g_records.preview, 0, 1.0f);
    ResetTexCache(g_texCache);
    for (int p = 0; p < kPictures; ++p) StoreInCache(g_texCache, ChooseVictim(g_texCache), p, &g_texture, 1.0f);
    for (auto& slot : g_kept)
        for (KeptDecal& d : slot) d = KeptDecal{};
    g_brackets = KeptBrackets{};
}

float DrawDecal(KeptDecal& kept, const SpraySpot& s, const WallBasis& b, const DecalLook& d) {
    if (!d.draw || !(d.alpha > 0.01f)) return 0;
    const host::RwIm3DVertex* v = KeepDecalVertices(kept, s.pos, b, d.halfW, d.halfH, d.lift, d.reveal, d.revealMode,
                                                    d.alpha, d.rgb, s.gridHasHits ? s.gridOffsets : nullptr,
                                                    s.fitSerial);
    return static_cast<float>(v[17].color & 0xFF);
}

float DrawRecord(SpraySpot& s, bool preview, int slot, std::uint32_t now, float tint) {
    const RwV3d camera{0, -10, 2};
    if (IsCulled(s, camera)) return 0;
    const WallBasis b = CachedWallBasis(s);
    BeginCacheRecord(g_texCache);
    const TexCacheEntry* picture = FindCached(g_texCache, s.imageIdx);
    const float tagAspect = ClampAspect(picture ? picture->aspect : 1.0f);
    const float dist = Length(camera - s.pos);
    if (!(DistanceFade(dist) > 0.01f)) return 0;
    const RecordLook look = ComputeRecordLook(s, preview, {dist, tagAspect, 1.0f, tint, now});
    float acc = DrawDecal(g_kept[slot][0], s, b, look.underlay) + DrawDecal(g_kept[slot][1], s, b, look.tag);
    if (look.brackets.draw) {
        KeepBracketMesh(g_brackets, s.pos, b, look.brackets.halfW, look.brackets.halfH, look.brackets.lift,
                        look.brackets.argb);
        acc += static_cast<float>(g_brackets.vertices[5].color & 0xFF);
    }
    return acc;
}

float Frame(std::uint32_t nowMs) {
    const float tint = NightTint(21, 30);
    float acc = 0;
    if (g_records.preview.used) acc += DrawRecord(g_records.preview, true, kPreviewSlot, nowMs, tint);
    for (int i = 0; i < g_records.persistedCount; ++i)
        if (g_records.persisted[i].used)
            acc += DrawRecord(g_records.persisted[i], false, kFirstArchiveSlot + i, nowMs, tint);
    for (int i = 0; i < kSpotCount; ++i)
        if (g_records.spots[i].used) acc += DrawRecord(g_records.spots[i], false, kFirstSpotSlot + i, nowMs, tint);
    return acc;
}

}  // namespace

const ModuleWork kSprayWork{"spray", "64 archived tags, 15 spots sprayed half, the preview", &Fill, &Frame};

}  // namespace frame_bench
