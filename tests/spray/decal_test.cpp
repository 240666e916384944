// Decal looks: basis, sizes, culling, fade, night tint, wall fitting, reveal, colours and the
// two meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spray/core/decal_math.h"

namespace mod_spray::core {
namespace {

// Runs the decal math without a game: the helpers build a spot and viewing conditions, and each
// test feeds them to one stage, from the wall basis through culling, wall fitting and the record's
// look to the vertices. Wall fitting reaches the world only through a probe callback, which is
// replaced by a fake wall or by one that hits nothing. NaN is passed to many stages, which must
// fall back to a usable value or stop.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// A tag 1 m wide on a wall at y = 5 whose normal points to -y, so the viewer stands at smaller y
// and anything nearer to the viewer has a lower y.
SpraySpot Spot(float progress = 0.5f, int underlay = 1) {
    SpraySpot s{};
    s.used = 1;
    s.width = 1.0f;
    s.height = 1.05f;
    s.underlay = underlay;
    s.pos = {0, 5, 2};
    s.normal = {0, -1, 0};
    s.progress = progress;
    return s;
}

// The first value is the distance; 10 is well inside the 120 m up to which nothing fades, so the
// looks below are not dimmed by it.
LookInputs Near(std::uint32_t now = 10000) { return {10.0f, 1.0f, 1.0f, 1.0f, now}; }

TEST(SprayDecalBasis, RightAndUpOnTheWall) {
    // The normal need not have unit length: (0, -2, 0) still gives unit right and up vectors.
    const WallBasis b = MakeWallBasis({0, -2, 0});
    EXPECT_FLOAT_EQ(1, b.right.x);
    EXPECT_FLOAT_EQ(1, b.up.z);
    // A vertical normal has no cross product with the world's up axis, so the basis needs another
    // reference here. The test asks only that it stays perpendicular and of unit length.
    const WallBasis floor = MakeWallBasis({0, 0, 1});
    EXPECT_NEAR(0, Dot(floor.right, floor.normal), 1e-6f);
    EXPECT_NEAR(1, Length(floor.up), 1e-6f);
    // A normal that is not a number is replaced by +y.
    EXPECT_FLOAT_EQ(1, MakeWallBasis({kNan, 0, 0}).normal.y);
}

TEST(SprayDecalSizes, HalfSizesAndAspect) {
    EXPECT_FLOAT_EQ(0.5f, HalfSize(1));
    // Sizes are limited before halving: 10 counts as 4.5 and gives 2.25, and 0.3 counts as 0.4 and
    // gives 0.2. NaN ends at the lower limit, as it does for the aspect.
    EXPECT_FLOAT_EQ(2.25f, HalfSize(10));
    EXPECT_FLOAT_EQ(0.2f, HalfSize(0.3f));
    EXPECT_FLOAT_EQ(0.2f, HalfSize(kNan));
    EXPECT_FLOAT_EQ(0.25f, ClampAspect(kNan));
    EXPECT_FLOAT_EQ(4, ClampAspect(9));
    SpraySpot s = Spot();
    s.height = 0.3f;
    EXPECT_FLOAT_EQ(1.05f, UnderlaySize(s));
}

TEST(SprayDecalCulling, DistanceAndWallSide) {
    const SpraySpot s = Spot();
    EXPECT_FALSE(IsCulled(s, {0, 5 - 130.0f, 2}));
    EXPECT_TRUE(IsCulled(s, {0, 5 - 140.5f, 2}));
    // Points behind the wall are culled only past a small tolerance: 0.1 m behind is culled, 0.04
    // m is still drawn.
    EXPECT_TRUE(IsCulled(s, {0, 5.1f, 2}));
    EXPECT_FALSE(IsCulled(s, {0, 5.04f, 2}));
    // The fade runs from 120 m to 140 m, so 130 m gives one half.
    EXPECT_FLOAT_EQ(0.5f, DistanceFade(130));
    EXPECT_FLOAT_EQ(1, DistanceFade(120));
}

TEST(SprayDecalNight, TintThroughTheDay) {
    // The tint climbs from 0.72 at 6:00 to 1 at 7:00, so half past gives 0.72 + 0.14 = 0.86. The
    // evening mirrors this between 20:00 and 21:00.
    EXPECT_NEAR(0.86f, NightTint(6, 30), 1e-6f);
    EXPECT_FLOAT_EQ(0.72f, NightTint(23, 0));
    EXPECT_FLOAT_EQ(1.0f, NightTint(12, 0));
    EXPECT_FLOAT_EQ(0.72f, NightTint(4, 59));
    EXPECT_NEAR(0.86f, NightTint(20, 30), 1e-6f);
    // Hour 24 is out of range and gets full daylight, not midnight's tint.
    EXPECT_FLOAT_EQ(1.0f, NightTint(24, 0));
    EXPECT_FLOAT_EQ(0.72f, NightTint(22, 99));  // minutes above 59 count as 0
}

struct FakeWall {
    float faceY;
    float bulgeX;  // cells right of this x are 0.3 m nearer
    int tests;
};

// A hit needs the wall's y to lie between the two ends of the probe. The hit takes x and z from
// the start point, which is right only for probes running straight along y.
bool ProbeFakeWall(void* context, RwV3d from, RwV3d to, RwV3d* hit, RwV3d* normal) {
    auto* w = static_cast<FakeWall*>(context);
    ++w->tests;
    const float y = from.x > w->bulgeX ? w->faceY - 0.3f : w->faceY;
    if (!(std::fmin(from.y, to.y) <= y && std::fmax(from.y, to.y) >= y)) return false;
    *hit = {from.x, y, from.z};
    *normal = {0, -1, 0};
    return true;
}

bool ProbeNothing(void*, RwV3d, RwV3d, RwV3d*, RwV3d*) { return false; }

TEST(SprayWallFit, FlatWallKeepsOffsetZero) {
    SpraySpot s = Spot();
    FakeWall wall{5, 100, 0};
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, false, &ProbeFakeWall, &wall);
    // One probe for each cell of the 7 x 5 grid.
    EXPECT_EQ(35, wall.tests);
    EXPECT_EQ(1, s.surfaceFitted);
    EXPECT_EQ(1, s.gridHasHits);
    EXPECT_FLOAT_EQ(0, s.surfaceOffset);
}

TEST(SprayWallFit, BulgeTowardsTheCameraCapsTheSurfaceOffset) {
    SpraySpot s = Spot();
    // Columns stand 1/6 m apart from -0.5 to 0.5, so only the one at 0.5 passes 0.45; the next is
    // at 0.333.
    FakeWall wall{5, 0.45f, 0};  // only the last column
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, false, &ProbeFakeWall, &wall);
    // The surface offset stops at 0.22 although the bulge is 0.3 m, while the grid cell itself
    // keeps the full 0.3.
    EXPECT_FLOAT_EQ(0.22f, s.surfaceOffset);
    EXPECT_NEAR(0.3f, s.gridOffsets[6], 1e-5f);
    EXPECT_FLOAT_EQ(0, s.gridOffsets[5]);
}

TEST(SprayWallFit, GapsFilledFromKnownNeighbours) {
    SpraySpot s = Spot();
    s.surfaceFitted = 0;
    // Preview: 3 x 3 probes; the other cells take their neighbours' mean.
    FakeWall wall{5, 0.45f, 0};
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, true, &ProbeFakeWall, &wall);
    EXPECT_EQ(9, wall.tests);
    EXPECT_NEAR(0.3f, s.gridOffsets[6], 1e-5f);
    // Row 1 lies between probed rows; its last cell also averages the cell filled left of it.
    EXPECT_GT(s.gridOffsets[7 * 1 + 6], s.gridOffsets[7 * 1 + 5]);
    EXPECT_LT(s.gridOffsets[7 * 1 + 6], 0.3f);
    EXPECT_GT(s.gridOffsets[5], 0.0f);
}

TEST(SprayWallFit, NothingHitProbesAgainExceptThePreview) {
    SpraySpot s = Spot();
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, false, &ProbeNothing, nullptr);
    // Without a hit the spot stays unfitted, so a later call probes again, for instance once the
    // wall exists. The preview is marked fitted even so.
    EXPECT_EQ(0, s.surfaceFitted);
    EXPECT_EQ(0, s.gridHasHits);
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, true, &ProbeNothing, nullptr);
    EXPECT_EQ(1, s.surfaceFitted);
    s.pos.x = kNan;
    // Reset because the preview call above set it. With a NaN position the spot is marked fitted
    // even outside the preview, which ends the probing.
    s.surfaceFitted = 0;
    FitToWall(s, MakeWallBasis(s.normal), 0.5f, 0.5f, false, &ProbeNothing, nullptr);
    EXPECT_EQ(1, s.surfaceFitted);
}

TEST(SprayDecalLook, UnderlayFadesAsTheTagIsSprayed) {
    RecordLook look = ComputeRecordLook(Spot(0.5f), false, Near());
    ASSERT_TRUE(look.underlay.draw);
    EXPECT_NEAR(0.486f, look.underlay.alpha, 1e-5f);
    EXPECT_EQ(0xEAEAEAu, look.underlay.rgb);
    ASSERT_TRUE(look.tag.draw);
    EXPECT_TRUE(look.tag.revealMode);
    EXPECT_FLOAT_EQ(0.97f, look.tag.alpha);
    EXPECT_FALSE(look.brackets.draw);
    // The underlay is gone by 0.98, before the tag is complete. At the other end, 0.004 is too
    // little for the tag to be drawn at all.
    look = ComputeRecordLook(Spot(0.98f), false, Near());
    EXPECT_FALSE(look.underlay.draw);
    look = ComputeRecordLook(Spot(0.004f), false, Near());
    EXPECT_TRUE(look.underlay.draw);
    EXPECT_FALSE(look.tag.draw);
}

TEST(SprayDecalLook, CompletionFlashAndFade) {
    SpraySpot s = Spot(1.0f);
    s.doneMs = 9700;
    RecordLook look = ComputeRecordLook(s, false, Near(10000));
    EXPECT_EQ(0xFEFEFFu, look.tag.rgb);  // 220 + 35 sin(300 / 650 pi) = 254.7
    // Now 650 ms have passed and the flash is over. The sine would give 220 at this moment, so
    // plain white shows that the end belongs to the normal look.
    look = ComputeRecordLook(s, false, Near(10350));
    EXPECT_EQ(0xFFFFFFu, look.tag.rgb);
    look = ComputeRecordLook(s, false, {130.0f, 1, 1, 1, 10350});
    EXPECT_FLOAT_EQ(0.485f, look.tag.alpha);
    // The fade at 139.9 m is 0.005, which leaves an alpha near 0.005, and a tag that faint is not
    // drawn.
    look = ComputeRecordLook(s, false, {139.9f, 1, 1, 1, 10350});
    EXPECT_FALSE(look.tag.draw);
}

TEST(SprayDecalLook, PreviewPulsesAndKeepsItsBrightnessAtNight) {
    const SpraySpot s = Spot(1.0f);
    // The second value is the tag's aspect: a half width of 0.5 divided by 2 gives the half height
    // 0.25. The 0.72 is the night tint, which must not darken the preview.
    const RecordLook look = ComputeRecordLook(s, true, {10.0f, 2.0f, 1.0f, 0.72f, 0});
    EXPECT_FLOAT_EQ(0.78f, look.tag.alpha);
    EXPECT_FALSE(look.tag.revealMode);
    EXPECT_EQ(0xE0E0E0u, look.tag.rgb);  // 0.88 x 255
    EXPECT_FLOAT_EQ(0.25f, look.tag.halfH);
    EXPECT_FLOAT_EQ(0.5f, look.underlay.alpha);
    ASSERT_TRUE(look.brackets.draw);
    EXPECT_EQ(0xAF3CEBA0u, look.brackets.argb);
    EXPECT_FLOAT_EQ(0.55f, look.brackets.halfW);
}

TEST(SprayDecalLifts, GrowWithDistanceAndCarryTheSurfaceOffsetWhenFlat) {
    SpraySpot s = Spot();
    s.surfaceOffset = 0.1f;
    Lifts l = ComputeLifts(s, 10);
    // The surface offset of 0.1 is included, so the lifts proper are 0.009, 0.015 and 0.022. Their
    // order keeps the layers apart, with the brackets nearest to the viewer.
    EXPECT_FLOAT_EQ(0.109f, l.tag);
    EXPECT_FLOAT_EQ(0.115f, l.top);
    EXPECT_FLOAT_EQ(0.122f, l.bracket);
    // With grid hits the 0.1 is no longer added. If it were still in the 0.105 below, only 0.005
    // would remain at 50 m, less than the 0.009 at 10 m.
    s.gridHasHits = 1;
    l = ComputeLifts(s, 50);
    EXPECT_FLOAT_EQ(0.105f, l.tag);
    l = ComputeLifts(s, 200);
    EXPECT_FLOAT_EQ(0.149f, l.tag);
}

TEST(SprayDecalMesh, RevealRunsFromBottomLeftToTopRight) {
    // The last two arguments are u and v, with v running downwards: (0, 1) is the bottom left and
    // shows at half progress, (1, 0) is the top right and does not.
    EXPECT_FLOAT_EQ(0.97f, RevealAlpha(0.97f, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(0.0f, RevealAlpha(0.97f, 0.5f, 1, 0));
    EXPECT_FLOAT_EQ(0.0f, RevealAlpha(0.97f, kNan, 0, 1));
    EXPECT_EQ(0x80FFFFFFu, VertexColour(0xFFFFFF, 0.503f));
    EXPECT_EQ(0x123456u, VertexColour(0x123456, -1));
    EXPECT_EQ(0xFF123456u, VertexColour(0x123456, 7));
    host::RwIm3DVertex v[kGridCells];
    const WallBasis b = MakeWallBasis({0, -1, 0});
    // At progress 0.999 every vertex is revealed, so all share the alpha 0.5; 0.5 x 255 = 127.5 is
    // cut to 127. The lift of 0.01 moves the mesh along the normal, from y = 5 to 4.99.
    BuildDecalVertices(v, {0, 5, 2}, b, 1.0f, 0.5f, 0.01f, 0.999f, true, 0.5f, 0xFFFFFF, nullptr);
    for (const auto& vertex : v) EXPECT_EQ(127u, vertex.color >> 24);
    EXPECT_FLOAT_EQ(-1, v[0].position.x);
    EXPECT_FLOAT_EQ(2.5f, v[0].position.z);
    EXPECT_FLOAT_EQ(4.99f, v[0].position.y);
    EXPECT_FLOAT_EQ(1, v[34].u);
    EXPECT_FLOAT_EQ(1, v[34].v);
    std::uint16_t idx[kGridIndexCount];
    BuildGridIndices(idx);
    EXPECT_EQ(0, idx[0]);
    // Rows are 7 vertices wide, so 8 is diagonally below vertex 0 and 7 straight below it. Each
    // cell takes six indices, which puts the last cell's far corner, 34, four from the end.
    EXPECT_EQ(8, idx[2]);
    EXPECT_EQ(7, idx[5]);
    EXPECT_EQ(34, idx[kGridIndexCount - 4]);
}

TEST(SprayDecalMesh, BracketsHugTheCorners) {
    host::RwIm3DVertex v[kBracketVertexCount];
    std::uint16_t idx[kBracketIndexCount];
    const WallBasis b = MakeWallBasis({0, -1, 0});
    BuildBracketMesh(v, idx, {0, 5, 2}, b, 0.55f, 0.55f, 0.02f, 0xAF3CEBA0u);
    // Arm 0.154, thickness 0.0216: the first rectangle spans the top-left arm.
    EXPECT_FLOAT_EQ(-0.55f, v[0].position.x);
    EXPECT_NEAR(2.55f - 0.02156f, v[0].position.z, 1e-5f);
    EXPECT_NEAR(-0.55f + 0.154f, v[1].position.x, 1e-5f);
    EXPECT_FLOAT_EQ(4.98f, v[0].position.y);
    EXPECT_EQ(0xAF3CEBA0u, v[31].color);
    // Six indices and four vertices make one rectangle, so index 42 opens the eighth, which uses
    // vertices 28 to 31.
    EXPECT_EQ(28, idx[42]);
    EXPECT_EQ(31, idx[47]);
    BuildBracketMesh(v, idx, {0, 5, 2}, b, kNan, 0.5f, 0, 0);
    EXPECT_TRUE(std::isnan(v[0].position.x));  // sizes pass through; arm and thickness fall back
}

}  // namespace
}  // namespace mod_spray::core
