/*
 * Checks how zones are drawn over the host's mini radar and menu map by replacing two overlay
 * calls. Loading redirects both calls, each overlay run still reaches the host's own routine, and
 * unloading restores the original targets. The recorded quads and overlay flags are shared host
 * state, so tests clear the quads before the run they measure.
 */
#include "common/host/radar.h"
#include "editors_fixture.h"
#include "hostsim/image.h"

namespace zoneeditors_host {
namespace {

using hostsim::Radar;

class RadarHostTest : public EditorsHost {};

constexpr const char* kDangerZone = "COUNT=1\nZ0=0,0,-100.0,-100.0,100.0,100.0";

TEST_F(RadarHostTest, ZoneLandsWhereTheRadarTransformPutsIt) {
    LoadEditors();
    StartMission(kDangerZone);
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    ASSERT_EQ(Radar().overlayFlags.size(), 1u);  // the host's overlay ran first, with its flag
    EXPECT_FALSE(Radar().overlayFlags[0]);
    ASSERT_EQ(Radar().quads.size(), 2u);  // a fan of two triangles
    float x[4], y[4];
    const float corners[4][2] = {{-100, 100}, {100, 100}, {100, -100}, {-100, -100}};
    // The expected corners come from the host's own transform, in the order north-west,
    // north-east, south-east, south-west.
    for (int i = 0; i < 4; ++i) Radar().ToScreen(corners[i][0], corners[i][1], x[i], y[i]);
    // A triangle is passed as a quad whose last corner is repeated; both triangles start at corner
    // 0.
    const float first[8] = {x[0], y[0], x[1], y[1], x[2], y[2], x[2], y[2]};
    const float second[8] = {x[0], y[0], x[2], y[2], x[3], y[3], x[3], y[3]};
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(Radar().quads[0].v[k], first[k], 1e-3) << k;
        EXPECT_NEAR(Radar().quads[1].v[k], second[k], 1e-3) << k;
    }
    EXPECT_EQ(Radar().quads[0].color.a, 135);

    Radar().quads.clear();
    hostsim::RunMenuMapOverlay();
    ASSERT_EQ(Radar().quads.size(), 2u);
    EXPECT_EQ(Radar().quads[0].color.a, 145);
    EXPECT_TRUE(Radar().overlayFlags.back());
}

TEST_F(RadarHostTest, NothingDrawnWhileTheRuntimeIsOff) {
    LoadEditors();
    StartMission(kDangerZone);
    setRuntimeActive(0);
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    hostsim::RunMenuMapOverlay();
    EXPECT_TRUE(Radar().quads.empty());
    // One flag per overlay run: the host's routine still ran twice although no zone was drawn.
    EXPECT_EQ(Radar().overlayFlags.size(), 2u);
}

TEST_F(RadarHostTest, MapCallInNeitherRangeLeavesRadarAndHudWorking) {
    // This has to come before loading, because the calls are redirected while the module loads.
    hostsim::RemoveMapOverlayCall();
    LoadEditors();
    EXPECT_FALSE(hostsim::IsCallAt(hostsim::layout::kMapOverlayCall));
    StartMission(kDangerZone);
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    EXPECT_EQ(Radar().quads.size(), 2u);
    // Older draws are dropped so that the check below sees this frame alone; either a rectangle or
    // a text is enough to pass.
    hostsim::Rec().ClearDraws();
    Frame();
    EXPECT_FALSE(hostsim::Rec().rects.empty() && hostsim::Rec().texts.empty());
}

TEST_F(RadarHostTest, UnloadPutsBothCallsBack) {
    LoadEditors();
    EXPECT_NE(hostsim::CallTargetAt(hostsim::layout::kMiniRadarOverlayCall), host::radar::kOverlayRoutine);
    EXPECT_NE(hostsim::CallTargetAt(hostsim::layout::kMapOverlayCall), host::radar::kOverlayRoutine);
    Unload();
    EXPECT_EQ(hostsim::CallTargetAt(hostsim::layout::kMiniRadarOverlayCall), host::radar::kOverlayRoutine);
    EXPECT_EQ(hostsim::CallTargetAt(hostsim::layout::kMapOverlayCall), host::radar::kOverlayRoutine);
}

}  // namespace
}  // namespace zoneeditors_host
