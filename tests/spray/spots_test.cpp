// Spot records: size and image rules, placing and archiving, progress, the preview's wall fit
// and the spraying test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spray/core/spray_spot.h"
#include "spray/core/spraying.h"

namespace mod_spray::core {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The normal faces -y, so a tag placed here is seen from smaller y, and x and z run along the
// wall. The arguments after the point are ordered by how often the tests vary them.
Placement At(RwV3d point, int image = 0, float width = 1.0f, float height = 1.05f, int underlay = 0) {
    return {image, width, height, underlay, 0, {point, {0, -1, 0}}};
}

// A height of 0.35 or less counts as not given and becomes 1.05 times the width, so {3, 0.35}
// yields 3.15, while 0.36 is kept and only clamped. Both sides then end within 0.5 to 4. The {0.2,
// 0.3} row fixes the order: the height comes from the raw width, 0.21, raised to 0.5; taking the
// clamped width would give 0.525. Non-finite sides fall to 0.5, even positive infinity.
TEST(SpraySizeRule, Table) {
    struct Case {
        float width, height, expectW, expectH;
    } cases[] = {
        {1.0f, 1.05f, 1.0f, 1.05f}, {10, 0.3f, 4, 4},       {0.2f, 0.3f, 0.5f, 0.5f}, {kNan, kNan, 0.5f, 0.5f},
        {kInf, 2, 0.5f, 2},         {2, kInf, 2, 0.5f},     {3, 0.35f, 3, 3.15f},     {-kInf, 0.36f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const SpotSize s = ApplySizeRule(c.width, c.height);
        EXPECT_FLOAT_EQ(c.expectW, s.width) << c.width << " " << c.height;
        EXPECT_FLOAT_EQ(c.expectH, s.height) << c.width << " " << c.height;
    }
}

TEST(SprayImageRule, NegativeIndicesCountFromTheEnd) {
    EXPECT_EQ(8, ResolveImageIndex(9, -1));
    EXPECT_EQ(0, ResolveImageIndex(9, 9));
    // The remainder of -15 by 9 is -6, and adding the count once gives 3.
    EXPECT_EQ(3, ResolveImageIndex(9, -15));
    // An empty catalogue must answer 0 without dividing by the count.
    EXPECT_EQ(0, ResolveImageIndex(0, 5));
    // The smallest int has no positive counterpart, so a rule that negates the index would
    // overflow. Being equal to its own remainder keeps the result below 7, and the next check
    // keeps it from being negative.
    EXPECT_EQ(ResolveImageIndex(7, std::numeric_limits<int>::min()) % 7, ResolveImageIndex(7, std::numeric_limits<int>::min()));
    EXPECT_GE(ResolveImageIndex(7, std::numeric_limits<int>::min()), 0);
}

// The cache fields are dirtied first, so the zeros checked afterwards can only come from
// PlaceSpot. The placement is irregular on purpose: underlay -4 is stored as 0, flag 7 as 1, and
// the normal of length 2 as a unit vector.
TEST(SprayPlacing, FillsTheSpotAndResetsItsRenderCache) {
    SprayRecords r{};
    r.spots[3].surfaceFitted = 1;
    r.spots[3].gridHasHits = 1;
    r.spots[3].surfaceOffset = 0.1f;
    Placement p = At({1, 2, 3}, 8, 1.0f, 1.05f, -4);
    p.hit.normal = {0, -2, 0};
    p.flag = 7;
    ASSERT_TRUE(PlaceSpot(r, 3, p));
    const SpraySpot& s = r.spots[3];
    EXPECT_EQ(1, s.used);
    EXPECT_EQ(8, s.imageIdx);
    EXPECT_FLOAT_EQ(1.0f, s.width);
    EXPECT_FLOAT_EQ(1.05f, s.height);
    EXPECT_EQ(0, s.underlay);
    EXPECT_EQ(1, s.scriptFlag);
    EXPECT_FLOAT_EQ(-1, s.normal.y);
    EXPECT_EQ(0, s.surfaceFitted);
    EXPECT_EQ(0, s.gridHasHits);
    EXPECT_EQ(0, s.surfaceOffset);
    // A bad normal does not refuse the spot, it is replaced; a bad index or a non-finite point
    // does refuse it.
    p.hit.normal = {kNan, 0, 0};
    ASSERT_TRUE(PlaceSpot(r, 4, p));
    EXPECT_FLOAT_EQ(1, r.spots[4].normal.y);  // fallback
    EXPECT_FALSE(PlaceSpot(r, 15, p));
    EXPECT_FALSE(PlaceSpot(r, -1, p));
    EXPECT_FALSE(PlaceSpot(r, 1, At({0, kInf, 0})));
}

// Only spot 0 sweeps the other spots. Spot 6 stands at half progress and stays, so the two spots
// in use at the end are 6 and the new 0. The new tag lies about 2.8 m from the finished ones, far
// enough not to remove them from the archive again.
TEST(SprayPlacing, SpotZeroArchivesEveryFinishedSpot) {
    SprayRecords r{};
    ASSERT_TRUE(PlaceSpot(r, 2, At({-2, 5, 1})));
    ASSERT_TRUE(PlaceSpot(r, 5, At({2, 5, 1})));
    ASSERT_TRUE(PlaceSpot(r, 6, At({4, 5, 1})));
    SetSpotProgress(r, 2, 1, 100);
    SetSpotProgress(r, 5, 1, 100);
    SetSpotProgress(r, 6, 0.5f, 100);
    ASSERT_TRUE(PlaceSpot(r, 0, At({0, 5, 3})));
    EXPECT_EQ(2, r.persistedCount);
    EXPECT_EQ(0, r.spots[2].used);
    EXPECT_EQ(0, r.spots[5].used);
    EXPECT_EQ(0u, r.spots[2].doneMs);
    EXPECT_EQ(1, r.spots[6].used);
    EXPECT_EQ(2, UsedSpotCount(r));
    EXPECT_EQ(0, CompletedSpotCount(r));
}

// The replacement goes 3 m away, so the tag it pushes into the archive survives; at the old place
// it would fall under the rule that the last step checks.
TEST(SprayPlacing, ReplacingAFinishedSpotArchivesItAndNearbyArchiveEntriesGo) {
    SprayRecords r{};
    ASSERT_TRUE(PlaceSpot(r, 1, At({0, 5, 1})));
    SetSpotProgress(r, 1, 1, 100);
    ASSERT_TRUE(PlaceSpot(r, 1, At({3, 5, 1})));
    ASSERT_EQ(1, r.persistedCount);
    EXPECT_FLOAT_EQ(1.0f, r.persisted[0].progress);
    EXPECT_FLOAT_EQ(0.0f, r.spots[1].progress);
    // A new spot 0.2 m from the archived tag removes it.
    ASSERT_TRUE(PlaceSpot(r, 7, At({0.2f, 5, 1})));
    EXPECT_EQ(0, r.persistedCount);
    EXPECT_EQ(0, r.persisted[0].used);
}

// The tags stand 1 m apart so that none overwrites its neighbour. After the oldest is dropped,
// entry i holds image i + 1, so the tag at x = 10 sits in entry 9. The one at 10.1 replaces it in
// place and the count stays 64. The records passed in have used at 0, so the archive has to set it
// itself.
TEST(SprayArchive, SixtyFifthTagDropsTheOldestAndNearTagsAreOverwritten) {
    SprayRecords r{};
    for (int i = 0; i < 65; ++i) {
        SpraySpot s{};
        s.pos = {float(i), 0, 0};
        s.imageIdx = i;
        ArchiveCompletedSpot(r, s);
    }
    EXPECT_EQ(64, r.persistedCount);
    EXPECT_EQ(1, r.persisted[0].imageIdx);
    EXPECT_EQ(64, r.persisted[63].imageIdx);
    SpraySpot near{};
    near.pos = {10.1f, 0, 0};
    near.imageIdx = 99;
    ArchiveCompletedSpot(r, near);
    EXPECT_EQ(64, r.persistedCount);
    EXPECT_EQ(99, r.persisted[9].imageIdx);
    EXPECT_EQ(1, r.persisted[9].used);
}

TEST(SprayProgress, ClampsSetsTheCompletionTimeOnceAndReportsThousandths) {
    SprayRecords r{};
    ASSERT_TRUE(PlaceSpot(r, 1, At({0, 5, 1})));
    SetSpotProgress(r, 1, 2.0f, 1234);
    EXPECT_FLOAT_EQ(1.0f, r.spots[1].progress);
    EXPECT_EQ(1234u, r.spots[1].doneMs);
    SetSpotProgress(r, 1, 1.0f, 5000);
    EXPECT_EQ(1234u, r.spots[1].doneMs);
    // Falling back below 1 keeps the first completion time.
    SetSpotProgress(r, 1, 0.5f, 6000);
    EXPECT_EQ(1234u, r.spots[1].doneMs);
    EXPECT_EQ(500, SpotProgressThousandths(r, 1));
    SetSpotProgress(r, 1, kNan, 1);
    EXPECT_EQ(0, SpotProgressThousandths(r, 1));
    // Thousandths are rounded, not cut: 0.0004 is 0.4 and reads 0, 0.0006 is 0.6 and reads 1.
    SetSpotProgress(r, 1, 0.0004f, 1);
    EXPECT_EQ(0, SpotProgressThousandths(r, 1));
    SetSpotProgress(r, 1, 0.0006f, 1);
    EXPECT_EQ(1, SpotProgressThousandths(r, 1));
    SetSpotProgress(r, 2, 0.5f, 1);  // unused spot
    EXPECT_EQ(0, SpotProgressThousandths(r, 2));
    RemoveSpot(r, 1);
    EXPECT_EQ(0, SpotProgressThousandths(r, 1));
}

// The fit flag is set by hand before each move, because a refit clears it and the next check for 0
// would then pass without testing anything. A 1 cm move keeps the fit but still updates the
// position; a 3 cm move drops it.
TEST(SprayPreview, KeepsItsWallFitForSmallMovesOnly) {
    SprayRecords r{};
    PlacePreview(r, At({0, 5, 1}));
    ASSERT_EQ(1, r.preview.used);
    EXPECT_FLOAT_EQ(1.0f, r.preview.progress);
    r.preview.surfaceFitted = 1;
    PlacePreview(r, At({0.01f, 5, 1}));
    EXPECT_EQ(1, r.preview.surfaceFitted);
    EXPECT_FLOAT_EQ(0.01f, r.preview.pos.x);
    PlacePreview(r, At({0.01f, 5, 1}, 0, 1.0f, 1.2f));  // underlay 0.15 larger: refit
    EXPECT_EQ(0, r.preview.surfaceFitted);
    r.preview.surfaceFitted = 1;
    PlacePreview(r, At({0.04f, 5, 1}, 0, 1.0f, 1.2f));
    EXPECT_EQ(0, r.preview.surfaceFitted);
    r.preview.surfaceFitted = 1;
    PlacePreview(r, At({0.04f, 5, 1}, 0, 1.1f, 1.2f));  // wider: refit
    EXPECT_EQ(0, r.preview.surfaceFitted);
    // A point that is not finite hides the preview instead of leaving the last one standing.
    PlacePreview(r, At({kNan, 5, 1}));
    EXPECT_EQ(0, r.preview.used);
}

TEST(SprayClear, EmptiesSpotsArchiveAndPreview) {
    SprayRecords r{};
    ASSERT_TRUE(PlaceSpot(r, 1, At({0, 5, 1})));
    SetSpotProgress(r, 1, 1, 10);
    ArchiveCompletedSpot(r, r.spots[1]);
    PlacePreview(r, At({0, 5, 1}));
    EXPECT_TRUE(HasAnythingToDraw(r));
    ClearAllRecords(r);
    EXPECT_FALSE(HasAnythingToDraw(r));
    EXPECT_EQ(0u, r.spots[1].doneMs);
    EXPECT_EQ(0, r.persisted[0].used);
}

// Spot 0 hangs at y = 5 facing -y, so a ped in front of it has a smaller y. The default camera
// looks along x, sideways to the wall, which leaves the decision to the ped's own forward vector.
class Spraying : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlaceSpot(r, 0, At({0, 5, 1.4f}))); }
    bool Sprays(RwV3d pos, RwV3d fwd, RwV3d camera = {1, 0, 0}, float reach = 2.0f) {
        return IsSprayingSpot(r.spots[0], pos, fwd, camera, reach);
    }
    SprayRecords r{};
};

TEST_F(Spraying, InReachInFrontAndFacing) {
    EXPECT_TRUE(Sprays({0, 3.5f, 1}, {0, 1, 0}));
    EXPECT_FALSE(Sprays({0, 2.9f, 1}, {0, 1, 0}));            // 2.1 m
    EXPECT_TRUE(Sprays({0, 2.9f, 1}, {0, 1, 0}, {}, 20));     // reach 20 uses 8
    EXPECT_FALSE(Sprays({0, -3.1f, 1}, {0, 1, 0}, {}, 20));   // 8.1 m
    EXPECT_FALSE(Sprays({0, 4.9f, 1}, {0, 1, 0}));            // 0.1 m: too close
    EXPECT_FALSE(Sprays({0, 6.5f, 1}, {0, -1, 0}));           // behind the wall
    EXPECT_FALSE(Sprays({0, 3.5f, 1}, {0, -1, 0}));           // facing away
    EXPECT_TRUE(Sprays({0, 3.5f, 1}, {0, -1, 0}, {0, 2, 0})); // the camera looks at it
    // A reach that is not a number becomes 1.5, and a ped exactly that far out still counts. The
    // spot is 0.4 m higher than the ped's position, so a plain 3D distance would be 1.55 m and
    // fail here.
    EXPECT_TRUE(Sprays({0, 3.5f, 1}, {0, 1, 0}, {}, kNan));   // reach 1.5
    EXPECT_FALSE(Sprays({0, 3.4f, 1}, {0, 1, 0}, {}, kNan));
    EXPECT_FALSE(Sprays({kNan, 3.5f, 1}, {0, 1, 0}));
    // This comes last because the finished spot would turn every later case false.
    SetSpotProgress(r, 0, 1, 10);
    EXPECT_FALSE(Sprays({0, 3.5f, 1}, {0, 1, 0}));            // finished
}

TEST(SprayBounds, ReachAndCastDistance) {
    EXPECT_FLOAT_EQ(8, ClampReach(20));
    EXPECT_FLOAT_EQ(1.5f, ClampReach(1));
    EXPECT_FLOAT_EQ(1.5f, ClampCastDistance(0.5f));
    // Infinity gives the shortest cast, not the longest.
    EXPECT_FLOAT_EQ(1.5f, ClampCastDistance(kInf));
    EXPECT_FLOAT_EQ(30, ClampCastDistance(100));
}

// A quarter turn points to -x, with a tolerance because the float cosine is not exactly zero. A
// zero matrix forward falls back to +y, and a longer one is scaled to unit length.
TEST(SprayFacing, HeadingAndMatrixForward) {
    const RwV3d f = ForwardFromHeading(3.14159265f / 2);
    EXPECT_NEAR(-1, f.x, 1e-6f);
    EXPECT_NEAR(0, f.y, 1e-6f);
    EXPECT_FLOAT_EQ(1, ForwardFromMatrix({0, 0, 0}).y);
    EXPECT_FLOAT_EQ(1, ForwardFromMatrix({0, 3, 0}).y);
}

}  // namespace
}  // namespace mod_spray::core
