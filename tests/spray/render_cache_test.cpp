// What the renderer keeps between frames stays right: the wall basis cached in a record follows
// its normal (a moved preview, a zeroed record, a copy in the archive), and the decal mesh built
// from per-grid tables equals the vertex-by-vertex rule exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "spray/core/decal_math.h"

namespace mod_spray::core {
namespace {

void ExpectSameBasis(const WallBasis& want, const WallBasis& got) {
    EXPECT_EQ(0, std::memcmp(&want.normal, &got.normal, sizeof want.normal));
    EXPECT_EQ(0, std::memcmp(&want.right, &got.right, sizeof want.right));
    EXPECT_EQ(0, std::memcmp(&want.up, &got.up, sizeof want.up));
}

TEST(SprayBasisCache, FollowsTheNormalOfTheRecord) {
    SpraySpot s{};
    ExpectSameBasis(MakeWallBasis({0, 0, 0}), CachedWallBasis(s));  // a zeroed record
    const RwV3d normals[] = {{0, -1, 0}, {0.02f, -0.9998f, 0}, {0, 0, 1}, {0, -2, 0},
                             {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, -1, 0}};
    for (const RwV3d& n : normals) {
        s.normal = n;  // the preview kept on its wall takes the new normal without a refit
        ExpectSameBasis(MakeWallBasis(n), CachedWallBasis(s));
        ExpectSameBasis(MakeWallBasis(n), CachedWallBasis(s));  // from the cache
    }
    SprayRecords records{};
    s.progress = 1.0f;
    s.normal = {1, 0, 0};
    ExpectSameBasis(MakeWallBasis(s.normal), CachedWallBasis(s));
    ArchiveCompletedSpot(records, s);
    ASSERT_EQ(1, records.persistedCount);
    ExpectSameBasis(MakeWallBasis({1, 0, 0}), CachedWallBasis(records.persisted[0]));
}

TEST(SprayDecalMesh, EqualsTheVertexByVertexRule) {
    const WallBasis b = MakeWallBasis({0.3f, -0.9f, 0.1f});
    float offsets[kGridCells];
    for (int k = 0; k < kGridCells; ++k) offsets[k] = 0.013f * static_cast<float>(k % 7) - 0.02f;
    for (const float reveal : {0.0f, 0.2f, 0.5f, 0.77f, 0.998f, 1.0f}) {
        for (const bool revealMode : {false, true}) {
            host::RwIm3DVertex mesh[kGridCells];
            BuildDecalVertices(mesh, {3, 4, 5}, b, 0.7f, 0.45f, 0.011f, reveal, revealMode, 0.83f, 0x00C0B0A0u,
                               offsets);
            for (int r = 0; r < kGridRows; ++r) {
                for (int c = 0; c < kGridColumns; ++c) {
                    const int k = r * kGridColumns + c;
                    const float u = c / 6.0f, v = r * 0.25f;
                    RwV3d p = RwV3d{3, 4, 5} + b.right * (0.7f * (u - 0.5f) * 2.0f);
                    p = p + b.up * (0.45f * (0.5f - v) * 2.0f);
                    p = p + b.normal * (0.011f + offsets[k]);
                    const float a = revealMode && reveal < 0.999f ? RevealAlpha(0.83f, reveal, u, v) : 0.83f;
                    EXPECT_EQ(0, std::memcmp(&p, &mesh[k].position, sizeof p)) << reveal << " vertex " << k;
                    EXPECT_EQ(VertexColour(0x00C0B0A0u, a), mesh[k].color) << reveal << " vertex " << k;
                    EXPECT_EQ(u, mesh[k].u);
                    EXPECT_EQ(v, mesh[k].v);
                }
            }
        }
    }
}

}  // namespace
}  // namespace mod_spray::core
