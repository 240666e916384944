// The beam ribbon mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "lasers/core/beam_mesh.h"

namespace {

using namespace mod_wrp::core;
using host::RwV3d;

TEST(WrpMesh, SegmentCountByLength) {
    const struct {
        float length;
        int segments;
    } rows[] = {{0.5f, 2}, {3.9f, 2}, {4.0f, 2}, {8.0f, 3}, {15.0f, 4}, {28.0f, 8}, {100.0f, 8}};
    for (const auto& row : rows) EXPECT_EQ(row.segments, BeamSegments(row.length)) << row.length;
}

TEST(WrpMesh, ShortBeamsAreNotBuilt) {
    static BeamMesh m;
    EXPECT_FALSE(BuildBeamMesh({0, 0, 0}, {0.019f, 0, 0}, 0.02f, 255, 0, 0, 255, m));
    EXPECT_EQ(0, m.vertexCount);
    EXPECT_TRUE(BuildBeamMesh({0, 0, 0}, {0.021f, 0, 0}, 0.02f, 255, 0, 0, 255, m));
}

TEST(WrpMesh, LargestBeamFillsTheFixedBuffersExactly) {
    static BeamMesh m;
    ASSERT_TRUE(BuildBeamMesh({0, 0, 0}, {0, 100, 0}, 0.068f, 255, 15, 15, 255, m));
    EXPECT_EQ(kMaxBeamVertices, m.vertexCount);
    EXPECT_EQ(kMaxBeamIndices, m.indexCount);
    EXPECT_EQ(162, kMaxBeamVertices);
    EXPECT_EQ(432, kMaxBeamIndices);
    for (int i = 0; i < m.indexCount; ++i) ASSERT_LT(m.indices[i], m.vertexCount);
}

TEST(WrpMesh, RibbonLayersColoursWidthsAndLayout) {
    static BeamMesh m;
    // 4 m along +y: 2 segments, 6 vertices and 12 indices per ribbon.
    ASSERT_TRUE(BuildBeamMesh({1, 2, 3}, {1, 6, 3}, 0.04f, 15, 255, 55, 200, m));
    ASSERT_EQ(54, m.vertexCount);
    ASSERT_EQ(108, m.indexCount);
    const std::uint32_t glow = Argb(200 * 48 / 255, 15, 255, 55);
    const std::uint32_t body = Argb(200 * 165 / 255, 15, 255, 55);
    const std::uint32_t core = Argb(200, 15 + (1275 - 75) / 6, 255, 55 + (1275 - 275) / 6);
    EXPECT_EQ(glow, m.vertices[0].color);
    EXPECT_EQ(body, m.vertices[6].color);
    EXPECT_EQ(core, m.vertices[12].color);
    EXPECT_EQ(0xC8D7FFDDu, core);
    // First ribbon runs along side = dir x (0,0,1) = (1,0,0): +-2.5 w around the axis.
    EXPECT_NEAR(1.0f + 0.1f, m.vertices[0].position.x, 1e-6f);
    EXPECT_NEAR(1.0f - 0.1f, m.vertices[1].position.x, 1e-6f);
    EXPECT_NEAR(2.0f, m.vertices[0].position.y, 1e-6f);
    EXPECT_NEAR(4.0f, m.vertices[2].position.y, 1e-6f);
    EXPECT_NEAR(6.0f, m.vertices[4].position.y, 1e-6f);
    EXPECT_EQ(0.5f, m.vertices[2].u);
    EXPECT_EQ(0.0f, m.vertices[2].v);
    EXPECT_EQ(1.0f, m.vertices[3].v);
    EXPECT_EQ(0.0f, m.vertices[0].normal.x + m.vertices[0].normal.y + m.vertices[0].normal.z);
    const std::uint16_t firstSegment[6] = {0, 1, 3, 0, 3, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(firstSegment[i], m.indices[i]);
    EXPECT_EQ(2, m.indices[6]);  // second segment starts at vertex 2
    // Second direction: up = 0.866 * (dir x side), -z for this beam, plus half the side.
    const RwV3d v = m.vertices[18].position;
    EXPECT_NEAR(1.0f + 0.1f * 0.5f, v.x, 1e-5f);
    EXPECT_NEAR(3.0f - 0.1f * 0.8660254f, v.z, 1e-5f);
}

TEST(WrpMesh, VerticalBeamUsesTheXReference) {
    static BeamMesh m;
    ASSERT_TRUE(BuildBeamMesh({0, 0, 0}, {0, 0, 5}, 0.02f, 255, 255, 255, 255, m));
    for (int i = 0; i < m.vertexCount; ++i) {
        ASSERT_TRUE(std::isfinite(m.vertices[i].position.x) && std::isfinite(m.vertices[i].position.y));
    }
    // side = (0,0,1) x (1,0,0) = (0,1,0).
    EXPECT_NEAR(0.05f, m.vertices[0].position.y, 1e-6f);
    EXPECT_NEAR(0.0f, m.vertices[0].position.x, 1e-6f);
}

// One mesh reused beam after beam keeps its index list, normals and texture coordinates only
// while the segment count stays: beams of changing lengths, widths and colours (and a beam too
// short to build in between) get exactly the meshes a fresh one gets.
TEST(WrpMesh, AReusedMeshRebuildsItsIndicesWhenTheSegmentCountChanges) {
    static BeamMesh reused;
    std::uint8_t shade = 10;
    for (const float length : {4.0f, 28.0f, 28.5f, 8.0f, 0.01f, 8.0f, 9.0f}) {
        static BeamMesh fresh;
        fresh = BeamMesh{};
        shade = static_cast<std::uint8_t>(shade + 40);
        const RwV3d end{length, 0.5f, 0.25f};
        const bool built = BuildBeamMesh({0, 0, 0}, end, 0.01f * shade, shade, 9, 9, 255, fresh);
        ASSERT_EQ(built, BuildBeamMesh({0, 0, 0}, end, 0.01f * shade, shade, 9, 9, 255, reused)) << length;
        ASSERT_EQ(fresh.vertexCount, reused.vertexCount) << length;
        ASSERT_EQ(fresh.indexCount, reused.indexCount) << length;
        for (int i = 0; i < fresh.indexCount; ++i) ASSERT_EQ(fresh.indices[i], reused.indices[i]) << length;
        for (int i = 0; i < fresh.vertexCount; ++i)
            ASSERT_EQ(0, std::memcmp(&fresh.vertices[i], &reused.vertices[i], sizeof fresh.vertices[i]))
                << length << " vertex " << i;
    }
}

}  // namespace
