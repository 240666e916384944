// Spray spots on the real DLL in the simulated host: the render redirection, the wall ray cast,
// placing, spraying progress, the load reset and hostile arguments to every export.
#include <windows.h>

#include <cmath>
#include <limits>

#include "common/host/clock.h"
#include "common/host/sites.h"
#include "common/host/world.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/world.h"
#include "spray_fixture.h"

namespace spray_test {
namespace {

using hostsim::Addr;
namespace layout = hostsim::layout;

constexpr Addr kFallbackRoutine = host::sites::kSprayRenderFallbackRoutine;

// For an address inside a loaded image, VirtualQuery reports the image's base as AllocationBase,
// and an HMODULE is that same base, so the comparison tells whose code a call lands in. If the
// query fails, the zeroed info gives null, which matches no loaded module.
bool InModule(HMODULE module, Addr address) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info);
    return info.AllocationBase == module;
}

// Global because the routine is reached through a patched jump and cannot carry a context. The
// test zeroes it just before the frame it counts.
int g_fallbackCalls = 0;
void __cdecl FallbackRenderRoutine() { ++g_fallbackCalls; }

// The count of one shows that the redirected call still passes control on to the host's own
// routine, exactly once per frame. After unloading, the call site must hold its old target again,
// or the host would call into a DLL that is gone.
TEST_F(SprayTest, RedirectsTheRenderCallWhichStillRunsAndIsRestoredOnUnload) {
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(layout::kSprayRenderCall)));
    Render();
    EXPECT_EQ(1, hostsim::Rec().Calls("SprayRender"));
    Unload();
    EXPECT_EQ(layout::kSprayRender, hostsim::CallTargetAt(layout::kSprayRenderCall));
}

// The fixture has already loaded the DLL, so it is unloaded before the call site is changed; Load
// then meets the fallback routine as the current target. That routine must be both what gets
// called during the frame and what is put back on unload.
TEST_F(SprayTest, FallsBackToTheSecondRoutineInTheRange) {
    Unload();
    hostsim::PlaceJump(kFallbackRoutine, reinterpret_cast<const void*>(&FallbackRenderRoutine));
    hostsim::PlaceCall(layout::kSprayRenderCall, kFallbackRoutine);
    Load();
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(layout::kSprayRenderCall)));
    g_fallbackCalls = 0;
    Render();
    EXPECT_EQ(1, g_fallbackCalls);
    Unload();
    EXPECT_EQ(kFallbackRoutine, hostsim::CallTargetAt(layout::kSprayRenderCall));
}

// The version words are written while the DLL is out, so Load sees them. The exports stay callable
// but do nothing; the hit passed in is well formed, so the zero from AddSpot does not come from a
// bad argument.
TEST_F(SprayTest, NotStartedOnAnotherGameVersion) {
    Unload();
    hostsim::SetVersionWords(1, 2);
    Load();
    EXPECT_EQ(layout::kSprayRender, hostsim::CallTargetAt(layout::kSprayRenderCall));
    const std::vector<float> hit = Hit({0, 5, 1});
    EXPECT_EQ(0, x.Init());
    EXPECT_EQ(0, x.AddSpot(0, 0, 1, 0, 0, hit.data()));
    EXPECT_EQ(0, x.GetSpotCount());
}

TEST_F(SprayTest, RaycastFindsTheWallAndPlacesASpotThere) {
    AddWallAt(5);  // camera at (0, -10, 2) looking along +y
    // A marker value left in the host's ignored-entity global. The ray cast must leave it as it
    // was, since the host's own line tests share that global.
    void* const sentinel = reinterpret_cast<void*>(0x5151);
    host::world::LineTestIgnoredEntity() = sentinel;
    float out[6] = {};
    ASSERT_EQ(1, x.RaycastWall(hostsim::Player(), 30, out));
    EXPECT_FLOAT_EQ(0, out[0]);
    EXPECT_FLOAT_EQ(5, out[1]);
    EXPECT_FLOAT_EQ(2, out[2]);
    EXPECT_FLOAT_EQ(-1, out[4]);
    EXPECT_EQ(sentinel, host::world::LineTestIgnoredEntity());
    const bool flags[8] = {1, 0, 0, 1, 0, 0, 0, 0};
    // One line test only: the camera ray already hit the wall, so the ped's ray is not cast.
    ASSERT_EQ(1u, hostsim::Rec().lineTests.size());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], hostsim::Rec().lineTests[0].flags[i]) << i;

    // The six floats go straight from the ray cast into AddSpot: point first, then normal, hence
    // the -1 in out[4] for a wall facing the camera. The underlay argument is 0, so at half
    // progress one decal is drawn, not two.
    EXPECT_EQ(1, x.AddSpot(0, 0, 1.0f, 0, 0, out));
    EXPECT_EQ(1, x.GetSpotCount());
    x.SetProgress(0, 0.5f);
    Render();
    EXPECT_EQ(1u, TexturedDraws().size());
}

// The sevens show that a miss writes nothing, not even zeros. For a cast of 30 m the ped's ray is
// 0.7 x 30 = 21 m long and starts 0.45 m above the ped's position.
TEST_F(SprayTest, RaycastWithoutAWallRefusesAndLeavesTheOutputAlone) {
    float out[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), 30, out));
    for (float v : out) EXPECT_EQ(7, v);
    // Camera ray, then the ped's own ray at 0.7 of the distance.
    ASSERT_EQ(2u, hostsim::Rec().lineTests.size());
    const auto& pedRay = hostsim::Rec().lineTests[1];
    EXPECT_FLOAT_EQ(0.45f, pedRay.from.z);
    EXPECT_FLOAT_EQ(21.0f, pedRay.to.y - pedRay.from.y);
}

TEST_F(SprayTest, ShortCastIsStretchedToOneAndAHalfMetres) {
    float out[6] = {};
    EXPECT_EQ(0, x.RaycastWall(nullptr, 0.5f, out));
    ASSERT_EQ(1u, hostsim::Rec().lineTests.size());  // no accepted ped: no second ray
    EXPECT_FLOAT_EQ(1.5f, hostsim::Rec().lineTests[0].to.y - hostsim::Rec().lineTests[0].from.y);
}

// With the camera turned away, only the ped's ray can hit: from y = 3 it runs 0.7 x 10 = 7 m, to y
// = 10, and crosses the wall at y = 5.
TEST_F(SprayTest, PedRayFindsTheWallWhenTheCameraLooksAway) {
    AddWallAt(5);
    hostsim::SetCamera({0, -10, 2}, {0, -1, 0});
    PlacePed(hostsim::Player(), {0, 3, 0}, {0, 1, 0});
    float out[6] = {};
    ASSERT_EQ(1, x.RaycastWall(hostsim::Player(), 10, out));
    EXPECT_FLOAT_EQ(5, out[1]);
    EXPECT_FLOAT_EQ(0.45f, out[2]);
}

// The script's loop: while the player sprays the spot, progress grows by a step per frame.
int SprayFrames(const Exports& x, int frames, float step) {
    int sprayed = 0;
    for (int i = 0; i < frames; ++i) {
        if (x.CheckPlayerSpraying(hostsim::Player(), 0, 2.0f)) {
            // GetProgress answers in thousandths while SetProgress takes a fraction, hence the
            // division. A step of 0.125 is exact in binary and is 125 whole thousandths, so
            // repeated steps lose nothing to rounding.
            x.SetProgress(0, x.GetProgress(0) / 1000.0f + step);
            ++sprayed;
        }
        // The frame is drawn whether or not the player sprayed, so time also passes in refused
        // frames.
        SprayTest::Render();
    }
    return sprayed;
}

TEST_F(SprayTest, ProgressRisesOnlyInReachAndFacingStopsResumesAndCompletesOnce) {
    AddWallAt(5);
    const std::vector<float> hit = Hit({0, 5, 1.4f});
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 1, 0, hit.data()));
    void* player = hostsim::Player();
    hostsim::SetCamera({0, -10, 2}, {1, 0, 0});  // the camera does not help

    // The wall is 1.5 m ahead, within the reach of 2 m, so all three frames count: 3 x 125 = 375.
    PlacePed(player, {0, 3.5f, 1}, {0, 1, 0});
    EXPECT_EQ(3, SprayFrames(x, 3, 0.125f));
    EXPECT_EQ(375, x.GetProgress(0));

    PlacePed(player, {0, 1, 1}, {0, 1, 0});  // 4 m away: out of reach
    EXPECT_EQ(0, SprayFrames(x, 3, 0.125f));
    PlacePed(player, {0, 3.5f, 1}, {0, -1, 0});  // in reach, facing away
    EXPECT_EQ(0, SprayFrames(x, 3, 0.125f));
    // Distance and heading would both pass here; the player is refused for standing on the side
    // the tag's normal points away from.
    PlacePed(player, {0, 6.5f, 1}, {0, -1, 0});  // behind the wall, facing it
    EXPECT_EQ(0, SprayFrames(x, 3, 0.125f));
    EXPECT_EQ(375, x.GetProgress(0));

    PlacePed(player, {0.5f, 3.5f, 1}, {0, 1, 0});  // back in front: resumes
    // From 375, five steps of 125 reach 1000. The remaining three of the eight frames are refused
    // because the spot is finished.
    EXPECT_EQ(5, SprayFrames(x, 8, 0.125f));
    EXPECT_EQ(1000, x.GetProgress(0));
    EXPECT_EQ(1, x.GetCompletedCount());
    EXPECT_EQ(0, x.CheckPlayerSpraying(player, 0, 2.0f));  // finished

    // Completion time is set once: the blue-white flash fades and does not come back.
    Render(700);
    // The 700 ms frame has outlasted the 650 ms flash. Had this second completion restarted it,
    // the red and green below would drop back towards 220.
    x.SetProgress(0, 1.0f);
    Render();
    const auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(0xF7FFFFFFu, draws[0].first->vertices[0].color);  // daylight grey, alpha 0.97
}

// The tag lies to the player's left and about 2 m off, within reach, while the player faces +x in
// both calls. Only the camera direction changes, so it alone turns the refusal into acceptance. No
// wall stands in the world: the check works from the stored hit.
TEST_F(SprayTest, CameraLookingAtTheTagCountsAsFacing) {
    const std::vector<float> hit = Hit({0, 5, 1.4f});
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 0, 0, hit.data()));
    PlacePed(hostsim::Player(), {1.2f, 3.5f, 1}, {1, 0, 0});
    hostsim::SetCamera({0, -10, 2}, {1, 0, 0});
    EXPECT_EQ(0, x.CheckPlayerSpraying(hostsim::Player(), 0, 2.5f));
    hostsim::SetCamera({0, -10, 2}, {-0.5f, 1, 0});
    EXPECT_EQ(1, x.CheckPlayerSpraying(hostsim::Player(), 0, 2.5f));
}

TEST_F(SprayTest, CompletionFlashesBlueWhite) {
    const std::vector<float> hit = Hit({0, 5, 1.4f});
    AddWallAt(5);
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 0, 0, hit.data()));
    // Progress above 1 is cut to 1 and still counts as completion, which starts the flash.
    x.SetProgress(0, 2.0f);
    EXPECT_EQ(1000, x.GetProgress(0));
    Render(100);  // 220 + 35 sin(100 / 650 pi) = 236.2
    auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(0xF7ECECFFu, draws[0].first->vertices[0].color);
    // Together 700 ms have passed since completion, beyond the 650 ms flash, so the plain daylight
    // colour is back.
    Render(600);
    draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(0xF7FFFFFFu, draws[0].first->vertices[0].color);
}

TEST_F(SprayTest, FinishedSpotsMoveIntoTheArchiveAndStayOnTheWall) {
    AddWallAt(5);
    // The places lie well apart, because a new spot put on an archived tag would remove that tag.
    const std::vector<float> a = Hit({-2, 5, 1}), b = Hit({2, 5, 1}), c = Hit({0, 5, 3});
    ASSERT_EQ(1, x.AddSpot(2, 0, 1.0f, 0, 0, a.data()));
    ASSERT_EQ(1, x.AddSpot(5, 1, 1.0f, 0, 0, b.data()));
    x.SetProgress(2, 1);
    x.SetProgress(5, 1);
    // Placing a spot is what moves the finished ones, here 2 and 5, out of their slots. Both
    // counts cover the live slots only, so the spot count falls to 1 and the completed count to 0
    // while the two tags keep being drawn.
    ASSERT_EQ(1, x.AddSpot(0, 2, 1.0f, 0, 0, c.data()));
    EXPECT_EQ(1, x.GetSpotCount());
    EXPECT_EQ(0, x.GetCompletedCount());
    Render(1000);
    EXPECT_EQ(2u, TexturedDraws().size());  // the archived tags; the new one is not sprayed yet
    x.SetProgress(0, 0.5f);
    Render();
    EXPECT_EQ(3u, TexturedDraws().size());
}

TEST_F(SprayTest, NewGameOrLoadEmptiesEverything) {
    const std::vector<float> hit = Hit({0, 5, 1});
    ASSERT_EQ(1, x.AddSpot(3, 0, 1.0f, 0, 0, hit.data()));
    x.SetPreview(1, 0, 1.0f, 0, hit.data());
    // The reset happens in a frame rendered while this flag is set. The second frame, with the
    // flag cleared, shows that the records were emptied and not just hidden. The spot has no
    // progress and no underlay and would draw nothing anyway, so the spot count vouches for it and
    // the empty draws for the preview.
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 1);
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 0);
    EXPECT_EQ(0, x.GetSpotCount());
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
}

TEST_F(SprayTest, HostileArgumentsGiveNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> good = Hit({0, 5, 1});
    const std::vector<float> nanHit = Hit({nan, 5, 1});
    // Windows never maps the lowest 64 KB, so this pointer is not null yet cannot be read.
    const float* const junk = reinterpret_cast<const float*>(0x1234);
    const float* const high = reinterpret_cast<const float*>(0x7FFF0010);
    for (int spot : {-1, 15, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(0, x.AddSpot(spot, 0, 1, 0, 0, good.data()));
        EXPECT_EQ(0, x.AddSpotEx(spot, 0, 1, 0, 1, 0, good.data()));
        x.RemoveSpot(spot);
        x.SetProgress(spot, 0.5f);
        EXPECT_EQ(0, x.GetProgress(spot));
        EXPECT_EQ(0, x.CheckPlayerSpraying(hostsim::Player(), spot, 2));
    }
    for (const float* hit : {static_cast<const float*>(nullptr), junk, high, nanHit.data()}) {
        // Slot 1 and the other arguments are valid, so the hit alone causes the refusal. The last
        // hit is readable memory with a NaN coordinate, which needs a check of the values and not
        // just of the pointer.
        EXPECT_EQ(0, x.AddSpot(1, 0, 1, 0, 0, hit));
        EXPECT_EQ(0, x.AddSpotEx(1, 0, 1, 0, 1, 0, hit));
        x.SetPreview(1, 0, 1, 0, hit);
        x.SetPreviewEx(1, 0, 1, 0, 1, hit);
    }
    EXPECT_EQ(0, x.GetSpotCount());
    // Non-finite sizes, huge images and underlays still place within bounds.
    EXPECT_EQ(1, x.AddSpotEx(1, std::numeric_limits<int>::min(), nan, -7, inf, 1, good.data()));
    EXPECT_EQ(1, x.AddSpot(2, std::numeric_limits<int>::max(), -inf, std::numeric_limits<int>::max(), 0, good.data()));
    // NaN compares false with both ends of a range, so a clamp built on comparisons can let it
    // through; it has to read back as 0.
    x.SetProgress(1, nan);
    EXPECT_EQ(0, x.GetProgress(1));
    x.SetProgress(1, -inf);
    EXPECT_EQ(0, x.GetProgress(1));
    Render();
    // Peds the pool does not know.
    void* freed = hostsim::FreePedSlot();
    // Readable memory inside the player's own ped, but not the start of a pool slot.
    char* misaligned = static_cast<char*>(hostsim::Player()) + 4;
    for (void* ped : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234), freed,
                      static_cast<void*>(misaligned), reinterpret_cast<void*>(0x7FFF0000)}) {
        EXPECT_EQ(0, x.CheckPlayerSpraying(ped, 1, 2));
    }
    float out[6] = {};
    EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), 30, nullptr));
    EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), nan, reinterpret_cast<float*>(0x1234)));
    EXPECT_EQ(0, x.RaycastWall(reinterpret_cast<void*>(0x1234), inf, out));
    // Host code can be read but not written, so checking the output for readability alone would
    // not be enough.
    EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), 30, const_cast<float*>(reinterpret_cast<const float*>(0x401000))));
    // Catalog queries.
    char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    // One byte holds only the terminator, so the call refuses and leaves the buffer untouched.
    EXPECT_EQ(0, x.GetImageName(0, buf, 1));
    EXPECT_EQ('x', buf[0]);
    EXPECT_EQ(0, x.GetImageName(0, nullptr, 64));
    EXPECT_EQ(0, x.GetImageName(0, reinterpret_cast<char*>(0x1234), 64));
    EXPECT_EQ(0, x.GetImageName(0, buf, -5));
    EXPECT_EQ(0, x.GetImageName(0, reinterpret_cast<char*>(0x401000), 64));  // host code is read-only
    // Unlike a buffer that is too small, a bad index with a usable buffer leaves an empty string
    // in it, so old text is not mistaken for a name.
    EXPECT_EQ(0, x.GetImageName(-1, buf, 8));
    EXPECT_EQ('\0', buf[0]);
    EXPECT_EQ(0, x.GetImageName(1000, buf, 8));
    EXPECT_EQ(0, x.FindImageByName(nullptr));
    EXPECT_EQ(0, x.FindImageByName(reinterpret_cast<const char*>(0x1234)));
    EXPECT_EQ(0, x.FindImageByName(""));
}

}  // namespace
}  // namespace spray_test
