// Laser tripwires on the real DLL in the simulated host: the render redirection, beams stopped
// by the line test, colours and render states, blinking and sweeping over time, crossings.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/renderstate.h"
#include "common/host/world.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "lasers_fixture.h"

namespace {

using hostsim::Addr;
using lasers_test::LaserTest;
namespace layout = hostsim::layout;

// For an address inside a loaded image, VirtualQuery reports the image's base as AllocationBase,
// and an HMODULE is that same base. If the query fails, info stays zeroed and the answer is false
// for a loaded module.
bool InModule(HMODULE module, Addr address) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info);
    return info.AllocationBase == module;
}

// Beams along +y end at their greatest y, so this reads the drawn length back from the mesh. A
// draw without vertices gives -1e9, which no expected length matches.
float MaxY(const hostsim::Im3DDraw& d) {
    float y = -1e9f;
    for (const auto& v : d.vertices) y = std::max(y, v.position.y);
    return y;
}

std::uint8_t Alpha(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }

// Alpha of the beam's near-white core: the strongest of its three layers.
int CoreAlpha(const hostsim::Im3DDraw& d) {
    int a = 0;
    for (const auto& v : d.vertices) a = std::max<int>(a, Alpha(v.color));
    return a;
}

int g_otherCalls = 0;
void __cdecl OtherEffectsRoutine() { ++g_otherCalls; }

// The call site points into the DLL only while it is loaded. The count of one shows that the
// redirected call still reaches the host's routine, and unloading must put the old target back.
TEST_F(LaserTest, RedirectsTheBulletTraceCallWhichStillRunsFirst) {
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(layout::kBulletTraceRenderCall)));
    Render();
    EXPECT_EQ(1, hostsim::Rec().Calls("BulletTraceRender"));
    Unload();
    EXPECT_EQ(layout::kBulletTraceRender, hostsim::CallTargetAt(layout::kBulletTraceRenderCall));
}

TEST_F(LaserTest, FallsBackToTheFixedCallWhateverItsTarget) {
    // The fixture has already loaded the DLL, so it must go first. The site can then be given
    // another target, which the next load finds in place.
    Unload();
    hostsim::PlaceCall(layout::kBulletTraceRenderCall, reinterpret_cast<const void*>(&OtherEffectsRoutine));
    Load();
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(layout::kBulletTraceRenderCall)));
    g_otherCalls = 0;
    hostsim::RunSite<void (*)()>(layout::kBulletTraceRenderCall);
    EXPECT_EQ(1, g_otherCalls);
    Unload();
    // Unloading restores the target found at load time, here OtherEffectsRoutine, not the usual
    // bullet trace routine.
    EXPECT_EQ(reinterpret_cast<Addr>(&OtherEffectsRoutine), hostsim::CallTargetAt(layout::kBulletTraceRenderCall));
}

TEST_F(LaserTest, BeamStopsAtTheWallTheLineTestReports) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    // The fourth argument packs length and width: 1003 is 10 * 100 + 3, so 10 m and width digit 3.
    x.SetLaser(1, emitter, 0, 1003, 0, 0);  // red, 10 m, half width 0.032, along forward (+y)
    void* const sentinel = reinterpret_cast<void*>(0x5151);
    // A recognisable value that is no entity: the pass must leave this host global as it found it,
    // which is checked after the render.
    host::world::LineTestIgnoredEntity() = sentinel;
    Render();
    ASSERT_EQ(1u, hostsim::Im3DRec().draws.size());
    EXPECT_NEAR(10.0f, MaxY(hostsim::Im3DRec().draws[0]), 1e-4f);
    ASSERT_EQ(1u, hostsim::Rec().lineTests.size());
    const bool flags[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], hostsim::Rec().lineTests[0].flags[i]) << i;
    EXPECT_EQ(sentinel, host::world::LineTestIgnoredEntity());

    // The wall spans y 4 to 5 and the beam starts at y 0, so the beam must end on the near face,
    // at 4.
    hostsim::AddWall({-1, 4, -1}, {1, 5, 3});
    Render();
    ASSERT_EQ(1u, hostsim::Im3DRec().draws.size());
    EXPECT_NEAR(4.0f, MaxY(hostsim::Im3DRec().draws[0]), 1e-4f);
    // Two segments need three pairs of vertices, 6 per ribbon; three layers in three directions
    // make 9 ribbons, so 54 vertices.
    EXPECT_EQ(54u, hostsim::Im3DRec().draws[0].vertices.size());  // 4 m: two segments per ribbon
}

TEST_F(LaserTest, EmitterObjectIsNotItsOwnWall) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    // The box belongs to the emitter and encloses the beam's origin at (0, 0, 1). If the line test
    // did not leave the emitter out, the beam would end at its own box instead of reaching 10 m.
    hostsim::AddWall({-1, -1, 0}, {1, 1, 2}, emitter);
    x.SetLaser(1, emitter, 1, 1001, 0, 0);
    Render();
    ASSERT_EQ(1u, hostsim::Im3DRec().draws.size());
    EXPECT_NEAR(10.0f, MaxY(hostsim::Im3DRec().draws[0]), 1e-4f);
}

TEST_F(LaserTest, PrimitivesCarryThePaletteColoursAndRenderStatesAreRestored) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 1, 1005, 0, 0);  // green (15, 255, 55)
    // A copy, not a reference, because the pass changes these states before putting them back.
    const auto before = hostsim::Im3DRec().renderStates;
    Render();
    ASSERT_EQ(1u, hostsim::Im3DRec().draws.size());
    const hostsim::Im3DDraw& d = hostsim::Im3DRec().draws[0];
    EXPECT_EQ(3, d.primitive);
    // For a fully lit beam the glow has alpha 48 (0x30) and the body 165 (0xA5), both in the plain
    // colour. The core is whitened: red 15 + (1275 - 75) / 6 = 215 (0xD7) and blue 55 + (1275 -
    // 275) / 6 = 221 (0xDD).
    const std::uint32_t glow = 0x300FFF37u, body = 0xA50FFF37u, core = 0xFFD7FFDDu;
    EXPECT_EQ(glow, d.vertices[0].color);
    EXPECT_EQ(body, d.vertices[8].color);  // 10 m: three segments, eight vertices per ribbon
    EXPECT_EQ(core, d.vertices[16].color);
    int glows = 0, bodies = 0, cores = 0;
    for (const auto& v : d.vertices) {
        glows += v.color == glow;
        bodies += v.color == body;
        cores += v.color == core;
    }
    // Each layer is drawn in three directions with eight vertices per ribbon, which gives 24.
    EXPECT_EQ(24, glows);
    EXPECT_EQ(24, bodies);
    EXPECT_EQ(24, cores);
    namespace rs = host::renderstate;
    const std::pair<std::uint32_t, std::uint32_t> drawStates[] = {
        {rs::kZEnable, 1},  {rs::kZWriteEnable, 0}, {rs::kAlphaTestEnable, 0}, {rs::kAlphaBlendEnable, 1},
        {rs::kSrcBlend, 5}, {rs::kDestBlend, 2},    {rs::kCullMode, 1},        {rs::kFogEnable, 0},
        {rs::kLighting, 0}};
    // The states recorded with the draw are compared, since by the end of the pass the old values
    // are back.
    for (const auto& [state, value] : drawStates) EXPECT_EQ(value, d.states.at(state)) << state;
    EXPECT_FALSE(d.textureBound);
    EXPECT_EQ(before, hostsim::Im3DRec().renderStates);
    // Nine states, each written once for drawing and once to restore it.
    EXPECT_EQ(18u, hostsim::Im3DRec().stateSets.size());
    EXPECT_EQ(1, hostsim::Im3DRec().ends);
}

TEST_F(LaserTest, NoDrawWhenTheTransformFails) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1001, 0, 0);
    hostsim::Im3DRec().failTransform = true;
    Render();
    EXPECT_EQ(1, hostsim::Im3DRec().transforms);
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
    // Ending the batch belongs to a successful transform, so a failed one must be followed by
    // neither a draw nor an end.
    EXPECT_EQ(0, hostsim::Im3DRec().ends);
}

TEST_F(LaserTest, PlayerCrossingTheBeamIsReportedWhileTouchingIt) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1004, 0, 0);  // half width 0.048: reach 0.508 m
    void* player = hostsim::Player();
    int crossings = 0, hitFrames = 0, previous = 0;
    // The player walks across the beam from x -2 to 2 in steps of 0.1, at y 5, well within the
    // beam's 10 m.
    for (int step = 0; step <= 40; ++step) {
        const float px = -2.0f + 0.1f * static_cast<float>(step);
        hostsim::SetPosition(player, {px, 5, 1.5f});
        Render();
        const int hit = x.CheckHit(1, player);
        EXPECT_EQ(std::fabs(px) <= 0.508f ? 1 : 0, hit) << px;
        // Counts only the change from clear to touching, so one walk through the beam is one
        // crossing however many frames it lasts.
        crossings += hit && !previous;
        hitFrames += hit;
        previous = hit;
    }
    EXPECT_EQ(1, crossings);
    // The steps from x -0.5 to 0.5 lie within 0.508, and with both ends included that is 11
    // frames.
    EXPECT_EQ(11, hitFrames);
    EXPECT_EQ(0, x.CheckHit(2, player));
}

TEST_F(LaserTest, PedTheBeamHitIsTouchingItWhereverItStands) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    void* guard = hostsim::SpawnPed(7, {0, 6, 0});
    // The box stands across the beam and is owned by the guard, so the line test names the guard
    // as what stopped it.
    hostsim::AddWall({-0.3f, 5.7f, -1}, {0.3f, 6.3f, 2}, guard);
    x.SetLaser(1, emitter, 0, 2001, 0, 0);
    Render();
    hostsim::SetPosition(guard, {40, 40, 0});  // no new frame: the recorded blocker still counts
    EXPECT_EQ(1, x.CheckHit(1, guard));
    EXPECT_EQ(0, x.CheckHit(1, hostsim::Player()));
}

TEST_F(LaserTest, BlinkOnThenDimFlickerSlotsBeforeSwitchingOn) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1001, 100, 0);  // 1000 ms half period
    void* player = hostsim::Player();
    hostsim::SetPosition(player, {0, 5, 1});
    // The half periods follow game time: 60500 falls in an even second and is lit, 61500 in an odd
    // one and is dark. Near the end of the dark half the beam shows at alpha 60, but a dim beam
    // reports no hit although the player stands in it.
    const struct {
        std::uint32_t time;
        int coreAlpha;  // -1: not drawn
        int hit;
    } rows[] = {{60500, 255, 1}, {61500, -1, 0}, {61810, -1, 0}, {61860, 60, 0}, {61960, 60, 0}, {62000, 255, 1}};
    for (const auto& row : rows) {
        hostsim::SetGameTime(row.time);
        // No time is added, so the pass sees exactly the row's time; the default 33 ms would move
        // it within the flicker.
        Render(0);
        if (row.coreAlpha < 0) {
            EXPECT_TRUE(hostsim::Im3DRec().draws.empty()) << row.time;
        } else {
            ASSERT_EQ(1u, hostsim::Im3DRec().draws.size()) << row.time;
            EXPECT_EQ(row.coreAlpha, CoreAlpha(hostsim::Im3DRec().draws[0])) << row.time;
        }
        EXPECT_EQ(row.hit, x.CheckHit(1, player)) << row.time;
    }
}

// Sweep of 30 degrees, sine profile, speed 2 (0.65 rad/s): the beam turns from forward toward
// right by 30 * sin(phase) degrees, the phase advancing 0.65 rad per second of game time in
// steps of at most 50 ms.
TEST_F(LaserTest, SweepAngleOverTime) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1001, 30, 20);  // speed 2, axis 0
    double phase = 0.0;
    // The 80 ms step checks the cap: it advances the phase by 0.0325 rad, as 50 ms would, against
    // 0.026 for 40 ms. One round adds 0.3185 rad, so 30 rounds reach about 9.56 and pass the wrap
    // at 2 pi.
    const std::uint32_t steps[] = {40, 40, 80, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int round = 0; round < 30; ++round) {
        for (const std::uint32_t ms : steps) {
            Render(ms);
            phase = std::fmod(phase + 0.65 * std::min<std::uint32_t>(ms, 50) * 0.001, 6.283185307179586);
            ASSERT_EQ(1u, hostsim::Rec().lineTests.size());
            const auto& t = hostsim::Rec().lineTests[0];
            // With x as the first argument, the angle is measured from forward (+y) toward right
            // (+x).
            const double angle = std::atan2(t.to.x - t.from.x, t.to.y - t.from.y);
            ASSERT_NEAR(30.0 * 0.017453292519943295 * std::sin(phase), angle, 1e-4) << round;
        }
    }
}

TEST_F(LaserTest, RotationAndVerticalSweepProfiles) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    // In the last argument the thousands give the motion and the tens the speed: 3020 is motion 3
    // at speed 2.
    x.SetLaser(1, emitter, 0, 1001, 0, 3020);  // motion 3: full rotation whatever the sweep
    Render(40);
    Render(40);
    const auto& t = hostsim::Rec().lineTests.at(0);
    // Both 40 ms steps are under the cap, so the rotation has turned 0.65 * 0.08 = 0.052 rad.
    EXPECT_NEAR(0.65 * 0.08, std::atan2(t.to.x - t.from.x, t.to.y - t.from.y), 1e-4);
    x.SetLaser(2, emitter, 0, 1001, 30, 4020);  // motion 4: turns toward up
    for (int i = 0; i < 20; ++i) Render(50);
    // Laser 2 is in the second row, so its trace is the second one recorded. The beam must rise
    // without drifting sideways.
    const auto& v = hostsim::Rec().lineTests.at(1);
    EXPECT_NEAR(0.0f, v.to.x - v.from.x, 1e-4f);
    EXPECT_GT(v.to.z - v.from.z, 0.5f);
}

TEST_F(LaserTest, PausedFrameRedrawsTheStoredSegmentWithoutTracing) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 2, 1001, 30, 20);
    Render();
    const float y = MaxY(hostsim::Im3DRec().draws.at(0));
    hostsim::SetPaused(true);
    Render(0);
    EXPECT_TRUE(hostsim::Rec().lineTests.empty());
    ASSERT_EQ(1u, hostsim::Im3DRec().draws.size());
    // Exact equality is right here, because the paused frame draws from the same stored end
    // points.
    EXPECT_EQ(y, MaxY(hostsim::Im3DRec().draws[0]));
    EXPECT_EQ(255, CoreAlpha(hostsim::Im3DRec().draws[0]));
}

// The first frame traces all nine new beams, then five and four take turns while all nine are
// still drawn. With eight left, every beam is traced in each frame again.
TEST_F(LaserTest, NineSteadyLasersAreRetracedOnAlternateFrames) {
    for (int i = 0; i < 9; ++i) x.SetLaser(i + 1, hostsim::SpawnObject(1000, {3.0f * i, 0, 1}), 0, 1001, 0, 0);
    Render();
    EXPECT_EQ(9u, hostsim::Rec().lineTests.size());
    Render();
    EXPECT_EQ(5u, hostsim::Rec().lineTests.size());
    EXPECT_EQ(9u, hostsim::Im3DRec().draws.size());
    Render();
    EXPECT_EQ(4u, hostsim::Rec().lineTests.size());
    x.RemoveLaser(9);
    Render();
    EXPECT_EQ(8u, hostsim::Rec().lineTests.size());
}

// The sizes are compared first so that memcmp stays within both buffers. Vertices must match bit
// for bit, with no tolerance.
bool SameMesh(const hostsim::Im3DDraw& a, const hostsim::Im3DDraw& b) {
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof a.vertices[0]) == 0;
}

// A removal moves the last laser into the gap: every beam still draws exactly the mesh it drew
// before, though its place in the frame's table held another beam; a beam changed and changed
// back draws its first mesh again.
TEST_F(LaserTest, BeamsMovingInTheTableDrawTheSameMeshes) {
    void* emitters[5];
    for (int i = 0; i < 5; ++i) {
        emitters[i] = hostsim::SpawnObject(1000, {3.0f * i, 0, 1});
        // Each laser gets its own colour, length, width and axis code, so a mesh taken from the
        // wrong row would show. The first has length code 401 (4 m), the last 1605 (16 m).
        x.SetLaser(i + 1, emitters[i], i, 100 * (4 + 3 * i) + 1 + i % 5, 0, i);
    }
    Render();
    hostsim::SetPaused(true);  // stored segments from here on
    Render(0);
    // Copied, because each Render clears the recorded draws.
    const std::vector<hostsim::Im3DDraw> first = hostsim::Im3DRec().draws;
    ASSERT_EQ(5u, first.size());
    Render(0);
    ASSERT_EQ(5u, hostsim::Im3DRec().draws.size());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameMesh(first[i], hostsim::Im3DRec().draws[i])) << i;
    x.RemoveLaser(2);  // laser 5 takes its row
    Render(0);
    const auto& moved = hostsim::Im3DRec().draws;
    ASSERT_EQ(4u, moved.size());
    // For each row now, the row its beam had before: laser 5 moved from row 4 to row 1, the others
    // stayed.
    const int was[4] = {0, 4, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameMesh(first[was[i]], moved[i])) << i;
    x.SetLaser(5, emitters[4], 7, 1605, 0, 4);  // another colour
    // Beams are traced afresh from here on. Neither emitter nor world has moved, so the end points
    // come out the same and the last check can still ask for identical bytes.
    hostsim::SetPaused(false);
    Render(0);
    ASSERT_EQ(4u, hostsim::Im3DRec().draws.size());
    EXPECT_FALSE(SameMesh(first[4], hostsim::Im3DRec().draws[1]));
    x.SetLaser(5, emitters[4], 4, 1605, 0, 4);  // back as it was
    Render(0);
    ASSERT_EQ(4u, hostsim::Im3DRec().draws.size());
    EXPECT_TRUE(SameMesh(first[4], hostsim::Im3DRec().draws[1]));
}

TEST_F(LaserTest, EmitterLeavingThePoolStopsOnlyThatBeam) {
    void* a = hostsim::SpawnObject(1000, {0, 0, 1});
    void* b = hostsim::SpawnObject(1000, {5, 0, 1});
    x.SetLaser(1, a, 0, 1001, 0, 0);
    x.SetLaser(2, b, 0, 1001, 0, 0);
    hostsim::SetPosition(hostsim::Player(), {0, 5, 1});
    Render();
    EXPECT_EQ(1, x.CheckHit(1, hostsim::Player()));
    // The player stays in the beam's path, so the hit can only end because the emitter is gone.
    // The record itself remains and is still counted.
    hostsim::FreeEntity(a);
    Render();
    EXPECT_EQ(1u, hostsim::Im3DRec().draws.size());
    EXPECT_EQ(0, x.CheckHit(1, hostsim::Player()));
    EXPECT_EQ(2, x.GetCount());
}

TEST_F(LaserTest, GameLoadClearsAllLasers) {
    x.SetLaser(1, hostsim::SpawnObject(1000, {0, 0, 1}), 0, 1001, 0, 0);
    // One pass with this flag set empties the table and draws nothing, yet the host's own bullet
    // trace routine must still run.
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 1);
    Render();
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 0);
    EXPECT_EQ(0, x.GetCount());
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
    EXPECT_EQ(1, hostsim::Rec().Calls("BulletTraceRender"));
}

TEST_F(LaserTest, HostileArgumentsDoNothing) {
    x.SetLaser(1, nullptr, 0, 1001, 0, 0);
    EXPECT_EQ(0, x.GetCount());
    // Reserving and releasing a page yields a plausible address that is no longer mapped.
    void* freed = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    VirtualFree(freed, 0, MEM_RELEASE);
    void* garbage[] = {reinterpret_cast<void*>(1), reinterpret_cast<void*>(0xFFFF), reinterpret_cast<void*>(0x7FFF0000),
                       reinterpret_cast<void*>(0xFFFFFFF0), freed,
                       static_cast<char*>(hostsim::SpawnObject(1000, {0, 0, 0})) + 2};
    int id = 10;
    // Setting a laser accepts any pointer but null, so all six get a record; the render pass is
    // what must refuse to draw them. The lowest int is written as a subtraction because 2147483648
    // does not fit in an int.
    for (void* g : garbage) x.SetLaser(id++, g, 0xFFFFFFFFu, -2147483647 - 1, 2147483647, 0xFFFFFFFFu);
    EXPECT_EQ(6, x.GetCount());
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
    for (void* g : garbage) EXPECT_EQ(0, x.CheckHit(10, g));
    EXPECT_EQ(0, x.CheckHit(10, nullptr));
    EXPECT_EQ(0, x.CheckHit(10, hostsim::FreePedSlot()));
    x.RemoveLaser(-1);
    x.RemoveLaser(12345);
    EXPECT_EQ(6, x.GetCount());
    // A hundred more ids would make 106 records, but the table stops at 64 and drops the rest.
    for (int i = 100; i < 200; ++i) x.SetLaser(i, garbage[0], 0, 0, 0, 0);
    EXPECT_EQ(64, x.GetCount());
    x.ClearAll();
    EXPECT_EQ(0, x.GetCount());
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
}

TEST_F(LaserTest, NonFiniteEmitterMatrixSkipsTheBeam) {
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1001, 0, 0);
    // The entity holds a pointer to its matrix, hence the double indirection. Element 5 is the y
    // part of the second row, and one bad value there must stop the beam before any line test is
    // made.
    auto* m = *reinterpret_cast<float**>(static_cast<char*>(emitter) + host::entity::kMatrix);
    m[5] = std::numeric_limits<float>::quiet_NaN();
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());
    EXPECT_TRUE(hostsim::Rec().lineTests.empty());
}

}  // namespace
