// What the render pass keeps between frames gives exactly what working it out afresh gives: a
// beam's kept mesh, over many frames of beams that sweep, stand still, blink, change colour,
// width and length, turn too short to draw, and move between rows when a laser is removed; the
// emitter's kept axes; and the sweep phase kept in [0, 2 pi) without a division.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "lasers/core/beam_geometry.h"
#include "lasers/core/beam_mesh.h"
#include "lasers/core/laser_table.h"

namespace {

using namespace mod_wrp::core;
using host::RwV3d;

void ExpectSameMesh(const BeamMesh& want, bool wantBuilt, const KeptBeam& got, bool gotBuilt) {
    ASSERT_EQ(wantBuilt, gotBuilt);
    if (!wantBuilt) return;
    ASSERT_EQ(want.vertexCount, got.mesh.vertexCount);
    ASSERT_EQ(want.indexCount, got.mesh.indexCount);
    EXPECT_EQ(0, std::memcmp(want.indices, got.mesh.indices, sizeof want.indices[0] * want.indexCount));
    EXPECT_EQ(0, std::memcmp(want.vertices, got.mesh.vertices, sizeof want.vertices[0] * want.vertexCount));
}

TEST(WrpKeptBeam, EqualsAFreshMeshOverManyFrames) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    LaserTable table{};
    for (int id = 1; id <= kMaxLasers; ++id) {
        const unsigned mode = 1000 * (id % 5) + 10 * (1 + id % 5) + id % 6;
        table.Set(id, &table, DecodeLaserCodes(id % 9, 100 * (1 + id % 40) + id % 6, id % 3 ? 45 : 100 * (id % 2), mode),
                  0);
    }
    static KeptBeam kept[kMaxLasers];
    static BeamMesh fresh;
    int rebuilt = 0, reused = 0;
    std::uint32_t now = 5000;
    for (int frame = 0; frame < 2000; ++frame) {
        now += 16 + rng() % 10;
        // Scripts change, remove and add lasers between frames: rows move.
        if (rng() % 25 == 0) table.Remove(1 + static_cast<int>(rng() % kMaxLasers));
        if (rng() % 25 == 0)
            table.Set(1 + static_cast<int>(rng() % kMaxLasers), &table,
                      DecodeLaserCodes(rng() % 9, static_cast<int>(rng() % 12000), static_cast<int>(rng() % 1200) - 100,
                                       rng() % 6000),
                      static_cast<std::int32_t>(now));
        if (rng() % 10 == 0 && table.count > 0) {  // only the width or only the colour of one laser changes
            Laser& l = table.lasers[rng() % table.count];
            if (rng() % 2) l.width = kBeamWidths[1 + rng() % 5];
            else l.rgb = g_palette[rng() % 8];
        }
        const Axes axes = AxesFromPlacement({1, 2, 3}, 0.7f + (frame / 400) * 0.3f);  // the emitter turns now and then
        for (int row = 0; row < table.count; ++row) {
            Laser& l = table.lasers[row];
            const bool sweeping = l.sweepDeg > 0.5f || l.motion == 3;
            if (sweeping) AdvancePhase(l.phase, l.lastTime, static_cast<std::int32_t>(now), l.speed);
            const int alpha = BlinkAlpha(l.blinkMs, now);
            if (alpha < 0) continue;
            const RwV3d dir = BeamDirection(axes, l.axis, l.motion, SweepAngle(l.motion, l.sweepDeg, l.phase));
            RwV3d end = axes.origin + dir * l.length;
            if (rng() % 50 == 0) end = axes.origin + dir * 0.01f;  // blocked right at the emitter
            const BeamInputs in{axes.origin, end, l.width, l.rgb.r, l.rgb.g, l.rgb.b, static_cast<std::uint8_t>(alpha)};
            fresh = BeamMesh{};
            const bool built = BuildBeamMesh(in.start, in.end, in.width, in.r, in.g, in.b, in.a, fresh);
            const bool same = kept[row].valid && std::memcmp(&kept[row].inputs, &in, sizeof in) == 0;
            const bool keptBuilt = KeepBeamMesh(kept[row], in);
            ExpectSameMesh(fresh, built, kept[row], keptBuilt);
            (same ? reused : rebuilt) += 1;
        }
        if (HasFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_GT(rebuilt, 40000);
    EXPECT_GT(reused, 5000);
}

TEST(WrpKeptBeam, AStoredSegmentDrawnAgainIsTheSameMeshAndAChangeRebuildsIt) {
    static KeptBeam kept;
    const BeamInputs lit{{0, 0, 1}, {0, 20, 1}, 0.032f, 255, 15, 15, 255};
    ASSERT_TRUE(KeepBeamMesh(kept, lit));
    const RwV3d first = kept.mesh.vertices[0].position;
    kept.mesh.vertices[0].position.x += 1.0f;  // marks the kept mesh: not rebuilt for the same inputs
    ASSERT_TRUE(KeepBeamMesh(kept, lit));
    EXPECT_EQ(first.x + 1.0f, kept.mesh.vertices[0].position.x);
    BeamInputs dim = lit;
    dim.a = 60;
    ASSERT_TRUE(KeepBeamMesh(kept, dim));
    EXPECT_EQ(first.x, kept.mesh.vertices[0].position.x);
    EXPECT_EQ(60u * 48 / 255, kept.mesh.vertices[0].color >> 24);
    BeamInputs shortBeam = lit;
    shortBeam.end = {0, 0.01f, 1};
    EXPECT_FALSE(KeepBeamMesh(kept, shortBeam));
    EXPECT_FALSE(KeepBeamMesh(kept, shortBeam));
    EXPECT_TRUE(KeepBeamMesh(kept, lit));
}

void ExpectSameAxes(const Axes& want, const Axes& got) {
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof want));
}

// An emitter that stands, turns, moves, carries a degenerate or a non-finite row, and takes
// values in its unused fourth columns: the kept axes are always those worked out afresh.
TEST(WrpKeptAxes, FollowTheMatrixExactly) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    KeptAxes kept{};
    int changes = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        const int what = static_cast<int>(rng() % 10);
        if (what == 0) m[static_cast<int>(rng() % 16)] = unit(rng);  // any value, fourth columns too
        if (what == 1) m[12 + rng() % 3] += 0.5f;                     // moves
        if (what == 2) m[4 * (rng() % 3) + rng() % 3] = 0.0f;         // a row may end up degenerate
        if (what == 3 && rng() % 10 == 0) m[rng() % 15] = std::numeric_limits<float>::infinity();
        if (what == 4 && !std::isfinite(m[0] + m[1] + m[2] + m[4] + m[5] + m[6] + m[8] + m[9] + m[10] + m[12] +
                                        m[13] + m[14])) {
            for (float& v : m) v = std::isfinite(v) ? v : 0.25f;
        }
        changes += what < 4;
        Axes want{}, got{};
        const bool wantOk = AxesFromMatrix(m, &want);
        const bool gotOk = KeepAxesFromMatrix(kept, m, &got);
        ASSERT_EQ(wantOk, gotOk) << frame;
        if (wantOk) ExpectSameAxes(want, got);
        if (HasFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_GT(changes, 1000);
}

TEST(WrpPhase, KeptInRangeExactlyAsTheRemainderWouldBe) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> below(0.0, kTwoPiD);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double edges[] = {0.0, -0.0, kTwoPiD - 1e-15, kTwoPiD, std::nextafter(kTwoPiD, 0.0), 2 * kTwoPiD - 0.2,
                            2 * kTwoPiD, 3 * kTwoPiD + 0.5, -0.25, -7.0, nan};
    for (int i = 0; i < 200000 + 11; ++i) {
        const double start = i < 11 ? edges[i] : below(rng);
        const std::int32_t dt = i < 11 ? 50 : static_cast<std::int32_t>(rng() % 60);
        const int speed = static_cast<int>(rng() % 7);
        double want = start + SweepOmega(speed) * static_cast<double>(dt > 50 ? 50 : dt) * 0.001;
        want = std::fmod(want, kTwoPiD);
        if (want < 0.0) want += kTwoPiD;
        double got = start;
        std::int32_t last = 1000;
        AdvancePhase(got, last, 1000 + dt, speed);
        ASSERT_EQ(0, std::memcmp(&want, &got, sizeof want)) << start << " + " << dt << " ms at speed " << speed;
    }
}

}  // namespace
