// Burning: the automatic timeline at its game times, manual heat to collapse, slot reuse, and the
// char render callback on the corpse's mesh.
#include <vector>

#include "common/host/entity.h"
#include "common/host/fire.h"
#include "common/host/memory.h"
#include "common/host/skeleton.h"
#include "corpses_fixture.h"

namespace corpses_test {
namespace {

// Burns a simulated ped and checks the fires, ground marks, callbacks and draws that the host
// simulation records. `startBurn` begins a burn that advances by itself with each frame, while
// `tickBurnHeat` heats the body call by call and reports its state. Both end with the body hidden
// and its own render callback back in place. The remaining tests cover running out of slots, the
// colours during a draw, and a reset or unload in mid-burn.
constexpr std::uint32_t kWhite = 0xFF'C8'64'FFu;  // bytes r, g, b, a = 0xFF, 0x64, 0xC8, 0xFF

class Burning : public CorpseTest {
protected:
    // The callback is saved before any burn starts, so the tests can tell a replaced one from a
    // restored one.
    void SetUp() override {
        CorpseTest::SetUp();
        hostsim::SetGround(0.0f);
        ped = hostsim::SpawnPed(8, {4, 5, 1}, 0.0f);
        hostsim::GiveCorpseMesh(ped, {kWhite, kWhite}, {{1, {0, 0, 0}}});
        original = hostsim::RenderCallbackOf(ped);
    }
    // Runs 1/16 s frames until `done` holds; returns the frame number, -1 if never.
    template <class Pred>
    int FrameWhen(Pred done, int limit = 200) {
        // Counting starts anew with each call, so successive results are distances between
        // milestones. The condition is tested after a frame, so one that already holds still gives
        // 1. The default 200 frames last 12.5 s, well beyond the 5.8 s timeline.
        for (int i = 1; i <= limit; ++i) {
            SixteenthFrame();
            if (done()) return i;
        }
        return -1;
    }
    void* ped = nullptr;
    void* original = nullptr;
};

TEST_F(Burning, AutomaticTimelineMilestones) {
    ASSERT_EQ(1, rored.startBurn(ped, 12));
    // Starting again on a burning ped succeeds but adds nothing: the record below still holds one
    // fire.
    EXPECT_EQ(1, rored.startBurn(ped, 12));
    auto& rec = hostsim::CorpseRec();
    ASSERT_EQ(1u, rec.firesStarted.size());
    EXPECT_NEAR(0.03f, rec.firesStarted[0].z, 1e-6f);
    ASSERT_EQ(1u, rec.fireCalls.size());
    EXPECT_EQ(reinterpret_cast<void*>(host::fire::kFireManager), rec.fireCalls[0].manager);
    EXPECT_EQ(nullptr, rec.fireCalls[0].creator);
    EXPECT_FLOAT_EQ(0.42f, rec.fireCalls[0].strength);
    for (int v : rec.fireCalls[0].trailing) EXPECT_EQ(0, v);
    ASSERT_EQ(1u, rec.effects.size());
    EXPECT_EQ("gunsmoke", rec.effects[0].name);
    EXPECT_TRUE(rec.effects[0].played);
    EXPECT_NE(original, hostsim::RenderCallbackOf(ped));

    // 1/16 s frames: small mark at 0.5 s (frame 8), large at 2.2 s (frame 36), sinking from
    // 3.2 s (frame 52), hidden at 4.8 s (frame 77), fire out at 5.8 s (frame 93).
    EXPECT_EQ(8, FrameWhen([&] { return rec.shadows.size() == 1; }));
    EXPECT_EQ(0x51A00001u, rec.shadows[0].id);
    EXPECT_EQ(2, rec.shadows[0].type);
    EXPECT_EQ(0.9f, rec.shadows[0].frontX);
    EXPECT_EQ(-0.9f, rec.shadows[0].sideY);
    EXPECT_EQ(150, rec.shadows[0].intensity);
    EXPECT_NEAR(0.12f, rec.shadows[0].position.z, 1e-6f);
    EXPECT_EQ(45.0f, rec.shadows[0].drawDistance);
    // Large mark at frame 36, less the 8 already run, is 28. The later waits follow the same way:
    // 52 - 36 = 16, 77 - 52 = 25 and 93 - 77 = 16.
    EXPECT_EQ(28, FrameWhen([&] { return rec.shadows.size() == 2; }));
    EXPECT_EQ(240, rec.shadows[1].intensity);
    EXPECT_EQ(1.3f, rec.shadows[1].frontX);
    // The large mark keeps the id of the small one.
    EXPECT_EQ(0x51A00001u, rec.shadows[1].id);
    EXPECT_EQ(16, FrameWhen([&] { return hostsim::PositionOf(ped).z < 1.0f; }));
    EXPECT_EQ(25, FrameWhen([&] { return !IsEntityVisible(ped); }));
    EXPECT_NEAR(-25.0f, hostsim::PositionOf(ped).z, 1e-4f);
    // The callback is restored when the body is hidden, 16 frames before the fire goes out.
    EXPECT_EQ(original, hostsim::RenderCallbackOf(ped));
    EXPECT_EQ(16, FrameWhen([&] { return !rec.firesRemoved.empty(); }));
    EXPECT_EQ(3, rec.firesRemoved[0]);
    // The result 3 means finished, and it also holds for a ped that burned automatically.
    EXPECT_EQ(3, rored.tickBurnHeat(ped, 12, 0));
}

// The burn must not depend on a living ped, or its fire would never be removed and its slot never
// freed.
TEST_F(Burning, AutomaticBurnWithoutItsPedStillEnds) {
    ASSERT_EQ(1, rored.startBurn(ped, 0));
    hostsim::FreeEntity(ped);
    auto& rec = hostsim::CorpseRec();
    EXPECT_EQ(93, FrameWhen([&] { return !rec.firesRemoved.empty(); }));
    EXPECT_EQ(2u, rec.shadows.size());
}

TEST_F(Burning, ManualHeatCollapsesTheBody) {
    hostsim::SetTimeStep(3.0f);  // heat step 0.06: full after 67 calls
    std::vector<int> results;
    // After 66 calls the heat is 3.96 and after 67 it is 4.02; the result turns from 0 to 1
    // between them. No frames run here, so the calls alone add the heat.
    for (int i = 0; i < 67; ++i) results.push_back(rored.tickBurnHeat(ped, 7, 1));
    EXPECT_EQ(1, results.back());
    EXPECT_EQ(0, results[65]);
    EXPECT_EQ(0u, hostsim::CorpseRec().firesStarted.size());
    int collapsing = 0, frames = 0;
    // The result 2 means collapsing. This phase moves on with the frames, and the first call comes
    // before any frame. 1.4 s * 16 = 22.4, so the calls after 0 to 22 frames give 2, which makes
    // 23. The frame limit ends the loop if the collapse never does.
    while (rored.tickBurnHeat(ped, 7, 1) == 2 && frames < 100) {
        ++collapsing;
        SixteenthFrame();
        ++frames;
    }
    EXPECT_EQ(23, collapsing);  // 1.4 s of 1/16 s frames
    EXPECT_EQ(3, rored.tickBurnHeat(ped, 7, 1));
    EXPECT_FALSE(IsEntityVisible(ped));
    EXPECT_NEAR(-25.0f, hostsim::PositionOf(ped).z, 1e-4f);
    EXPECT_EQ(original, hostsim::RenderCallbackOf(ped));
}

TEST_F(Burning, SlotsAreReusedAfterTheyEnd) {
    std::vector<void*> peds;
    for (int i = 0; i < 32; ++i) {
        peds.push_back(hostsim::SpawnPed(9, {static_cast<float>(i), 0, 1}, 0.0f));
        ASSERT_EQ(1, rored.startBurn(peds.back(), 0));
    }
    void* extra = hostsim::SpawnPed(9, {50, 0, 1}, 0.0f);
    // All 32 slots are taken, so the start is refused. The final count of 33 fires shows that this
    // attempt lit none.
    EXPECT_EQ(0, rored.startBurn(extra, 0));
    for (int i = 0; i < 93; ++i) SixteenthFrame();
    EXPECT_EQ(32u, hostsim::CorpseRec().firesRemoved.size());
    EXPECT_EQ(1, rored.startBurn(extra, 0));
    EXPECT_EQ(33u, hostsim::CorpseRec().firesStarted.size());
}

TEST_F(Burning, CharCallbackDarkensWhileDrawingAndRestores) {
    void* atomic = hostsim::FirstAtomicOf(ped);
    ASSERT_EQ(1, rored.startBurn(ped, 3));
    for (int i = 0; i < 16; ++i) SixteenthFrame();  // 1 s: char level 0.88 / 3.8
    hostsim::DrawPedMesh(ped);
    auto& draws = hostsim::CorpseRec().draws;
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(atomic, draws[0].atomic);
    EXPECT_NE(0u, draws[0].geometryFlags & host::skeleton::kGeometryModulateMaterialColor);
    const float k = 1.0f - 0.88f / 3.8f;
    // The casts cut off fractions. With k about 0.768, red is 195, green 0.92 * k * 100 gives 70
    // and blue 0.88 * k * 200 gives 135.
    const std::uint32_t r = static_cast<std::uint32_t>(k * 0xFF);
    const std::uint32_t g = static_cast<std::uint32_t>(0.92f * k * 0x64);
    const std::uint32_t b = static_cast<std::uint32_t>(0.88f * k * 0xC8);
    ASSERT_EQ(2u, draws[0].colors.size());
    // Alpha stays at 0xFF; only the three colours darken.
    EXPECT_EQ(0xFF000000u | (b << 16) | (g << 8) | r, draws[0].colors[0]);
    // Colours and flags are put back after the draw.
    void* geometry = host::skeleton::AtomicGeometry(atomic);
    // Materials and flags belong to the geometry and outlast the draw, so unrestored values would
    // darken further with each draw.
    EXPECT_EQ(0u, host::Field<std::uint32_t>(geometry, host::skeleton::kGeometryFlags));
    auto* const* materials = host::Field<std::uint8_t**>(geometry, host::skeleton::kGeometryMaterials);
    EXPECT_EQ(kWhite, host::Field<std::uint32_t>(materials[0], host::skeleton::kMaterialColor));
}

TEST_F(Burning, ResetRemovesCallbackAndFire) {
    ASSERT_EQ(1, rored.startBurn(ped, 3));
    rored.reset();
    EXPECT_EQ(original, hostsim::RenderCallbackOf(ped));
    ASSERT_EQ(1u, hostsim::CorpseRec().firesRemoved.size());
    // This 3 is the fire's number and not the second argument of `startBurn`: the timeline test
    // passes 12 and sees 3 as well.
    EXPECT_EQ(3, hostsim::CorpseRec().firesRemoved[0]);
}

// A callback left on the mesh would send the next draw into code that is no longer loaded.
TEST_F(Burning, UnloadRemovesCallback) {
    ASSERT_EQ(1, rored.startBurn(ped, 3));
    Unload();
    EXPECT_EQ(original, hostsim::RenderCallbackOf(ped));
}

}  // namespace
}  // namespace corpses_test
