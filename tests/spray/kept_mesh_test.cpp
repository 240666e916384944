// The meshes kept per record slot between frames equal, byte for byte, the meshes built afresh
// every frame, over many frames of a mission: placements, refits on uneven walls, spraying,
// finished tags moving into the archive, removals, a moving camera (lift and fade), the clock
// (night tint, completion flash, preview pulse) and the preview moving along a wall.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "spray/core/kept_mesh.h"

namespace mod_spray::core {
namespace {

struct Wall {
    float faceY;
    int bumpSeed;  // which cells bulge; changes with every refit of a moved record
};

bool ProbeWall(void* context, RwV3d from, RwV3d, RwV3d* hit, RwV3d* normal) {
    const auto* w = static_cast<const Wall*>(context);
    const int cell = static_cast<int>(std::floor(from.x * 3.0f)) + w->bumpSeed;
    if (cell % 5 == 0) return false;  // holes the gap filling closes
    *hit = {from.x, w->faceY - 0.03f * static_cast<float>(cell % 4), from.z};
    *normal = {0, -1, 0};
    return true;
}

struct Frame {
    RwV3d camera;
    std::uint32_t now;
    float tint;
};

// Draws one record through its kept slot and afresh; counts the decals compared.
int CompareRecord(SpraySpot& s, bool preview, KeptDecal (&kept)[2], KeptBrackets& brackets, const Frame& f,
                  Wall& wall) {
    if (IsCulled(s, f.camera)) return 0;
    const WallBasis b = CachedWallBasis(s);
    const float tagAspect = ClampAspect(0.5f + 0.25f * static_cast<float>(s.imageIdx));
    const float halfW = HalfSize(s.width);
    if (!s.surfaceFitted) FitToWall(s, b, halfW, halfW / tagAspect, preview, &ProbeWall, &wall);
    const float distance = Length(f.camera - s.pos);
    if (!(DistanceFade(distance) > 0.01f)) return 0;
    const RecordLook look = ComputeRecordLook(s, preview, {distance, tagAspect, 1.0f, f.tint, f.now});
    int compared = 0;
    const DecalLook* decals[2] = {&look.underlay, &look.tag};
    for (int d = 0; d < 2; ++d) {
        const DecalLook& l = *decals[d];
        if (!l.draw || !(l.alpha > 0.01f)) continue;
        const float* offsets = s.gridHasHits ? s.gridOffsets : nullptr;
        host::RwIm3DVertex fresh[kGridCells];
        BuildDecalVertices(fresh, s.pos, b, l.halfW, l.halfH, l.lift, l.reveal, l.revealMode, l.alpha, l.rgb, offsets);
        const host::RwIm3DVertex* got = KeepDecalVertices(kept[d], s.pos, b, l.halfW, l.halfH, l.lift, l.reveal,
                                                          l.revealMode, l.alpha, l.rgb, offsets, s.fitSerial);
        EXPECT_EQ(kept[d].vertices, got);
        EXPECT_EQ(0, std::memcmp(fresh, got, sizeof fresh)) << "decal " << d;
        ++compared;
    }
    if (look.brackets.draw) {
        host::RwIm3DVertex fresh[kBracketVertexCount];
        std::uint16_t freshIdx[kBracketIndexCount];
        const BracketLook& l = look.brackets;
        BuildBracketMesh(fresh, freshIdx, s.pos, b, l.halfW, l.halfH, l.lift, l.argb);
        KeepBracketMesh(brackets, s.pos, b, l.halfW, l.halfH, l.lift, l.argb);
        EXPECT_EQ(0, std::memcmp(fresh, brackets.vertices, sizeof fresh));
        EXPECT_EQ(0, std::memcmp(freshIdx, brackets.indices, sizeof freshIdx));
        ++compared;
    }
    return compared;
}

Placement RandomPlacement(std::mt19937& rng, const Wall& wall) {
    std::uniform_real_distribution<float> along(-30.0f, 30.0f), height(0.0f, 12.0f), size(0.2f, 5.0f);
    Placement p{};
    p.imageIdx = static_cast<std::int32_t>(rng() % 6);
    p.width = size(rng);
    p.height = rng() % 3 == 0 ? 0.0f : size(rng);
    p.underlay = static_cast<std::int32_t>(rng() % 4);
    // A few places repeat, so that new spots land on archived tags.
    const float x = rng() % 4 == 0 ? static_cast<float>(rng() % 3) : along(rng);
    p.hit = {{x, wall.faceY, height(rng)}, {rng() % 7 == 0 ? 0.1f : 0.0f, -1, 0}};
    return p;
}

TEST(SprayKeptMeshes, EqualFreshMeshesOverAMission) {
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    SprayRecords records{};
    static KeptDecal kept[kRecordSlots][2];
    static KeptBrackets brackets;
    Wall wall{5, 0};
    Frame f{{0, -10, 2}, 100000, 1.0f};
    int compared = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // Between frames, what a mission script does.
        const int action = static_cast<int>(rng() % 40);
        const int spot = static_cast<int>(rng() % kSpotCount);
        if (action == 0) {
            wall.bumpSeed = static_cast<int>(rng() % 97);
            PlaceSpot(records, spot, RandomPlacement(rng, wall));
        } else if (action == 1) {
            PlaceSpot(records, 0, RandomPlacement(rng, wall));  // finished spots move into the archive
        } else if (action < 8) {
            SetSpotProgress(records, spot, rng() % 4 == 0 ? 1.0f : unit(rng) * 1.2f, f.now);
        } else if (action == 8) {
            RemoveSpot(records, spot);
        } else if (action == 9 && rng() % 20 == 0) {
            ClearAllRecords(records);
        } else if (action == 10) {
            Placement p = RandomPlacement(rng, wall);
            if (rng() % 2 == 0) {  // moved by up to 1.5 cm: the wall fit stays
                p.hit.point = records.preview.pos + RwV3d{0.01f * unit(rng), 0, 0.005f};
                p.hit.normal = records.preview.normal;
                p.width = records.preview.width;
            }
            PlacePreview(records, p);
        } else if (action == 11) {
            HidePreview(records);
        } else if (action == 12 && records.spots[spot].used) {
            // Placed again right where it was, on a wall that changed meanwhile: a refit.
            const SpraySpot& s = records.spots[spot];
            wall.bumpSeed = static_cast<int>(rng() % 97);
            PlaceSpot(records, spot, {s.imageIdx, s.width, s.height, s.underlay, 0, {s.pos, s.normal}});
        }
        // The frame: the camera walks, sometimes far away; the clock runs through the day.
        f.now += rng() % 4 == 0 ? 0u : 16u + rng() % 20;
        if (rng() % 3 == 0) f.camera = f.camera + RwV3d{unit(rng) - 0.5f, unit(rng) - 0.5f, 0};
        if (rng() % 50 == 0) f.camera = {unit(rng) * 60.0f - 30.0f, -10.0f - unit(rng) * 140.0f, 2};
        if (rng() % 30 == 0) f.tint = NightTint(static_cast<int>(rng() % 25), static_cast<int>(rng() % 60));
        if (records.preview.used)
            compared += CompareRecord(records.preview, true, kept[kPreviewSlot], brackets, f, wall);
        for (int i = 0; i < records.persistedCount; ++i)
            if (records.persisted[i].used)
                compared += CompareRecord(records.persisted[i], false, kept[kFirstArchiveSlot + i], brackets, f, wall);
        for (int i = 0; i < kSpotCount; ++i)
            if (records.spots[i].used)
                compared += CompareRecord(records.spots[i], false, kept[kFirstSpotSlot + i], brackets, f, wall);
        if (HasFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_GT(compared, 20000);  // the mission drew a full wall most of the time
}

TEST(SprayKeptMeshes, ARefitOfTheSameRecordIsNotTakenForTheOldOne) {
    SpraySpot s{};
    s.used = 1;
    s.width = 1;
    s.height = 1;
    s.pos = {0, 5, 1};
    s.normal = {0, -1, 0};
    Wall wall{5, 1};
    const WallBasis b = MakeWallBasis(s.normal);
    FitToWall(s, b, 0.5f, 0.5f, false, &ProbeWall, &wall);
    ASSERT_EQ(1, s.gridHasHits);
    static KeptDecal kept;
    host::RwIm3DVertex stale[kGridCells];
    std::memcpy(stale, KeepDecalVertices(kept, s.pos, b, 0.5f, 0.5f, 0.01f, 1, false, 1, 0xFFFFFF, s.gridOffsets,
                                         s.fitSerial),
                sizeof stale);
    const std::uint32_t first = s.fitSerial;
    wall.bumpSeed = 2;  // the same place refitted to another wall
    FitToWall(s, b, 0.5f, 0.5f, false, &ProbeWall, &wall);
    EXPECT_NE(first, s.fitSerial);
    host::RwIm3DVertex fresh[kGridCells];
    BuildDecalVertices(fresh, s.pos, b, 0.5f, 0.5f, 0.01f, 1, false, 1, 0xFFFFFF, s.gridOffsets);
    const host::RwIm3DVertex* got =
        KeepDecalVertices(kept, s.pos, b, 0.5f, 0.5f, 0.01f, 1, false, 1, 0xFFFFFF, s.gridOffsets, s.fitSerial);
    EXPECT_EQ(0, std::memcmp(fresh, got, sizeof fresh));
    EXPECT_NE(0, std::memcmp(stale, got, sizeof stale));  // the new wall moved some vertices
}

}  // namespace
}  // namespace mod_spray::core
