/*
 * Checks the sky geometry, colours and grain coordinates as pure calculations, with no device or
 * host. Inputs() supplies a baseline that tests adjust before PlanSky turns it into corners,
 * colours and texture scales. HostFourCorners and ExtendStrip then build the front band in a local
 * Buffer, where vertices and indices can be compared. FloorBlend and BlendFloor are also tested
 * directly at their limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/sky_plan.h"
#include "core/sky_strip.h"

namespace skyshade {
namespace {

// Copies the float's bit pattern, since the floor factor is passed as raw bits and not as a
// number.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Host byte patterns that must not act as a floor factor, and one that must.
const std::uint32_t kNoFloor = 0x83EC8B55u;  // code bytes: a tiny negative float

// The height of 20 lies below 25, where the floor blend starts, so the baseline floor has no share
// of the bottom colour.
SkyInputs Inputs() {
    SkyInputs in{};
    in.position = {100, 200, 20};
    in.direction = {0, 1, 0};
    in.fieldOfView = 70;
    in.top = {20, 60, 160};
    in.bottom = {180, 200, 230};
    in.belowHorizon = {40, 40, 40};
    in.floorFactorBits = kNoFloor;
    in.screenWidth = 1280;
    in.screenHeight = 720;
    in.aspectRatio = 16.0f / 9.0f;
    return in;
}

// The host's four-corner set-up as the plug-in relies on it: four consecutive vertices in the
// order given (top pair, then lower pair), the top colour on the first two, the bottom colour on
// the others, two triangles.
void HostFourCorners(const SkyBuffer& b, Vec3 a, Vec3 c, Vec3 d, Vec3 e, Rgb top, Rgb bottom) {
    const std::int32_t n = *b.vertexCount;
    const Vec3 corners[4] = {a, c, d, e};
    for (int i = 0; i < 4; ++i) {
        // Clears the whole vertex first, so fields not set here, such as u and v, hold nothing
        // from earlier use.
        b.vertices[n + i] = {};
        b.vertices[n + i].position = corners[i];
        b.vertices[n + i].color = PackColor(i < 2 ? top : bottom);
    }
    // Both triangles share the edge between the second and third corners: with n = 0 the order is
    // 0, 1, 2 and 2, 1, 3.
    const std::uint16_t order[6] = {std::uint16_t(n), std::uint16_t(n + 1), std::uint16_t(n + 2),
                                    std::uint16_t(n + 2), std::uint16_t(n + 1), std::uint16_t(n + 3)};
    for (int i = 0; i < 6; ++i) b.indices[*b.indexCount + i] = order[i];
    *b.vertexCount = n + 4;
    *b.indexCount += 6;
}

struct Buffer {
    std::int32_t vertexCount = 0, indexCount = 0;
    std::uint16_t indices[64] = {};
    SkyVertex vertices[32] = {};
    // The view holds pointers into this Buffer, so appending through it changes the counts here,
    // and it must not outlive the Buffer.
    SkyBuffer View() { return {&vertexCount, &indexCount, indices, vertices}; }
};

TEST(SkyPlan, FrontBandColoursForTimesOfDay) {
    struct Case {
        const char* time;
        Rgb top, bottom, below;
        float height;
        Rgb floor;
    };
    // Floor colours follow from blend = (height - 25) / 80, clamped to 0..1. Dawn at 45 gives
    // 0.25, so red is 50 + (250 - 50) / 4 = 100.
    const Case cases[] = {
        {"noon", {40, 100, 200}, {170, 200, 235}, {60, 60, 60}, 10, {60, 60, 60}},
        {"dusk", {90, 40, 80}, {250, 120, 40}, {30, 20, 20}, 65, {140, 70, 30}},
        {"night", {2, 4, 12}, {10, 14, 30}, {5, 5, 5}, 200, {10, 14, 30}},
        {"dawn", {120, 90, 140}, {250, 180, 120}, {50, 40, 40}, 45, {100, 75, 60}},
    };
    for (const Case& c : cases) {
        SkyInputs in = Inputs();
        in.top = c.top;
        in.bottom = c.bottom;
        in.belowHorizon = c.below;
        in.position.z = c.height;
        const SkyPlan plan = PlanSky(in);
        Buffer buf;
        const SkyBuffer b = buf.View();
        HostFourCorners(b, plan.frontTopLeft, plan.frontTopRight, plan.horizonLeft, plan.horizonRight, plan.top,
                        plan.bottom);
        // Each call adds one vertex pair and six indices: 4 + 2 + 2 = 8 vertices and 6 + 6 + 6 =
        // 18 indices. Using the bottom colour for this pair keeps the strip below the horizon
        // solid.
        ExtendStrip(b, plan.lowLeft, plan.lowRight, plan.bottom);
        ExtendStrip(b, plan.bottomLeft, plan.bottomRight, plan.floor);
        ASSERT_EQ(buf.vertexCount, 8);
        ASSERT_EQ(buf.indexCount, 18);
        SCOPED_TRACE(c.time);
        EXPECT_EQ(buf.vertices[0].color, PackColor(c.top));
        EXPECT_EQ(buf.vertices[1].color, PackColor(c.top));
        EXPECT_EQ(buf.vertices[2].color, PackColor(c.bottom)) << "horizon";
        EXPECT_EQ(buf.vertices[5].color, PackColor(c.bottom)) << "low edge of the solid strip";
        EXPECT_EQ(buf.vertices[6].color, PackColor(c.floor)) << "bottom";
        EXPECT_EQ(buf.vertices[7].color, PackColor(c.floor));
        // Heights: top +15, horizon at the camera, low -3, bottom -9.
        EXPECT_FLOAT_EQ(buf.vertices[0].position.z, c.height + 15);
        EXPECT_FLOAT_EQ(buf.vertices[2].position.z, c.height);
        EXPECT_FLOAT_EQ(buf.vertices[4].position.z, c.height - 3);
        EXPECT_FLOAT_EQ(buf.vertices[6].position.z, c.height - 9);
    }
}

TEST(SkyPlan, StripJoinsTheLowerPairToTheNewOne) {
    Buffer buf;
    const SkyBuffer b = buf.View();
    HostFourCorners(b, {0, 0, 4}, {1, 0, 4}, {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {4, 5, 6});
    ExtendStrip(b, {0, 0, 2}, {1, 0, 2}, {7, 8, 9});
    // Vertices 2 and 3 are the old lower pair, and 4 and 5 the new one. Reusing 2 and 3 joins the
    // quads without duplicate vertices.
    const std::uint16_t expected[6] = {2, 4, 3, 3, 4, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(buf.indices[6 + i], expected[i]);
    EXPECT_EQ(buf.vertices[4].color, 0xFF070809u);
    // Holds a u, v pair for each of the last two vertices. Vertex 3 lies before them and must stay
    // unchanged.
    const float uv[4] = {0, 0.6f, 3, 0.6f};
    buf.vertices[5].u = 9;
    FixUpLast(b, uv, 2);
    EXPECT_EQ(buf.vertices[4].v, 0.6f);
    EXPECT_EQ(buf.vertices[5].u, 3.0f);
    EXPECT_EQ(buf.vertices[3].u, 0.0f);
}

TEST(SkyPlan, CornersThirtyUnitsOutAcrossTheView) {
    SkyInputs in = Inputs();
    in.direction = {1, 0, 0};
    in.fieldOfView = 90;  // tan 45 = 1: half width 1.25
    const SkyPlan plan = PlanSky(in);
    // Facing +x, the front corners lie at 100 + 30 and the back ones at 100 - 30. Left is +y,
    // offset by 30 * 1.25 = 37.5.
    EXPECT_NEAR(plan.frontTopLeft.x, 130, 1e-3);
    EXPECT_NEAR(plan.frontTopLeft.y, 200 + 37.5, 1e-3);
    EXPECT_NEAR(plan.frontTopRight.y, 200 - 37.5, 1e-3);
    EXPECT_NEAR(plan.backTopLeft.x, 70, 1e-3);
    EXPECT_NEAR(plan.backBottomRight.y, 200 - 37.5, 1e-3);
    EXPECT_NEAR(plan.backBottomRight.z, 20 - 9, 1e-4);
}

TEST(SkyPlan, FloorBlendByHeight) {
    struct Case {
        float height;
        float blend;
    };
    // Height 65 gives (65 - 25) / 80 = 0.5. Heights beyond either end clamp, and NaN must give 0
    // instead of spreading into the colours.
    for (const Case& c : {Case{-50, 0}, Case{25, 0}, Case{65, 0.5f}, Case{105, 1}, Case{1e9f, 1}, Case{NAN, 0}}) {
        EXPECT_FLOAT_EQ(FloorBlend(c.height, kNoFloor), c.blend) << c.height;
    }
    // Halfway, truncated toward zero per channel, in both directions.
    const Rgb mid = BlendFloor({10, 200, 7}, {21, 100, 8}, 0.5f);
    EXPECT_EQ(mid.r, 15);
    EXPECT_EQ(mid.g, 150);
    EXPECT_EQ(mid.b, 7);
    const Rgb down = BlendFloor({10, 10, 10}, {1, 1, 1}, 0.5f);
    // Truncating the change gives 10 - 4 = 6, while truncating the sum 5.5 would give 5, so this
    // case tells the two apart.
    EXPECT_EQ(down.r, 6) << "10 + trunc(-4.5)";
}

TEST(SkyPlan, FloorFactorFromHostBytesOnlyWhenAUsableWeight) {
    struct Case {
        std::uint32_t bits;
        float blend;  // at height 25 (blend 0 by height)
    };
    // Only a number from 0 to 1 counts as a weight. The hexadecimal patterns are a NaN and the two
    // infinities, which must be ignored like -0.5 and 1.5.
    const Case cases[] = {
        {Bits(0.25f), 0.25f}, {Bits(1.0f), 1.0f},  {Bits(0.0f), 0.0f},     {Bits(-0.5f), 0.0f},
        {Bits(1.5f), 0.0f},   {0x7FC00000u, 0.0f}, {0x7F800000u, 0.0f},    {0xFF800000u, 0.0f},
        {kNoFloor, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FloorBlend(25, c.bits), c.blend) << std::hex << c.bits;
    // Height alone gives 1 here, so the smaller factor 0.25 must not pull the blend down.
    EXPECT_FLOAT_EQ(FloorBlend(105, Bits(0.25f)), 1.0f) << "a lower bound only";
}

TEST(SkyPlan, GrainScaleFollowsScreenAndFieldOfView) {
    SkyInputs in = Inputs();
    in.fieldOfView = 90;
    SkyPlan plan = PlanSky(in);
    // The horizontal scale is 1280 * 1.25 / 256 = 6.25 and depends on the width alone. The
    // vertical one is 2.5 here and also depends on the field of view.
    EXPECT_FLOAT_EQ(plan.u, 1280 * 1.25f / 256);
    EXPECT_NEAR(plan.v, (16.0f / 9.0f) * 0.5f * 720 / 256, 1e-5);
    in.screenWidth = 1920;
    in.screenHeight = 1080;
    in.fieldOfView = 60;
    plan = PlanSky(in);
    EXPECT_FLOAT_EQ(plan.u, 1920 * 1.25f / 256);
    EXPECT_NEAR(plan.v, (16.0f / 9.0f) / std::tan(30 * 0.017453292f) * 0.5f * 1080 / 256, 1e-4);
}

}  // namespace
}  // namespace skyshade
