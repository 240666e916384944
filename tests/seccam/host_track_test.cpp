// The security cameras' frame glue on the real DLL: Track mode following the player through the
// host view, the alarm flash of the watching camera's light, the reset when the clock goes back,
// and the meter drawn before the zones at the shared script-text call.
#include <cmath>
#include <fstream>
#include <string>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "hostsim/realtime.h"
#include "seccam_fixture.h"

namespace {

using seccam_test::SecCamTest;
using host::RwV3d;

constexpr float kDeg = 0.017453292f;
constexpr int kTrack = 4;

// Sine of the pitch of a camera without head frame: its matrix forward row holds the pose's up
// vector (-sin y cos p, cos y cos p, sin p).
float PitchSine(const void* object) {
    const auto* m = static_cast<const float*>(host::entity::Matrix(object));
    // Rows are four floats wide, so index 6 is the z of the second row, the forward vector.
    return m[6];
}

TEST_F(SecCamTest, TrackFollowsThePlayerOnlyInRangeInTheSameAreaAndWithin82Degrees) {
    struct Case { const char* name; RwV3d player; std::uint8_t playerArea; bool follows; };
    // Each later case breaks one condition of the first: the area, the distance (30.4 units), the
    // bearing (95.7 degrees from rest) or the minimum distance (0.14 units).
    const Case cases[] = {
        {"in range", {5, 8, 0}, 0, true},
        {"other area", {5, 8, 0}, 3, false},
        {"out of range", {5, 30, 0}, 0, false},
        {"beyond 82 degrees", {10, -1, 0}, 0, false},
        {"too close", {0.1f, 0.1f, 3}, 0, false},
    };
    for (const Case& c : cases) {
        // Reset here and FreeEntity at the end of the loop keep a camera or its object from
        // reaching the next case.
        x.Reset();
        void* cam = AddCamera(1, {0, 0, 3}, 0.0f, kTrack);  // rest heading +y, pitch -20
        hostsim::SetPosition(hostsim::Player(), c.player);
        host::Field<std::uint8_t>(hostsim::Player(), host::entity::kArea) = c.playerArea;
        for (int i = 0; i < 80; ++i) hostsim::RunFrame(100);
        const float d = std::hypot(c.player.x, c.player.y);
        // The eye sits 0.14 above the object, at 3.14, and the aim point 0.55 above the player. In
        // range that is atan2(-2.59, 9.43), about -15.4 degrees; a camera that does not follow
        // keeps its own -20.
        const float pitch = c.follows ? std::atan2(c.player.z + 0.55f - 3.14f, d) : -20.0f * kDeg;
        EXPECT_NEAR(std::sin(pitch), PitchSine(cam), 1e-3) << c.name;
        if (c.follows) {
            // Headings count anticlockwise from +y, hence the negated x: the player at (5, 8) lies
            // at -0.559 rad.
            EXPECT_NEAR(std::atan2(-c.player.x, c.player.y), ObjectYaw(cam), 1e-3) << c.name;
        }
        hostsim::FreeEntity(cam);
    }
}

TEST_F(SecCamTest, TrackKeepsLookingWhereThePlayerWasFor1Point5Seconds) {
    void* cam = AddCamera(1, {0, 0, 3}, 0.0f, kTrack);
    hostsim::SetPosition(hostsim::Player(), {5, 8, 0});
    for (int i = 0; i < 80; ++i) hostsim::RunFrame(100);
    const float seen = ObjectYaw(cam);
    host::Field<std::uint8_t>(hostsim::Player(), host::entity::kArea) = 2;  // out of sight
    // Fourteen frames make 1.4 s, still inside the hold, and three more reach 1.7 s. The frame at
    // 1.5 s itself is left out, as rounding could put it on either side.
    for (int i = 0; i < 14; ++i) {
        hostsim::RunFrame(100);
        EXPECT_FLOAT_EQ(seen, ObjectYaw(cam)) << i;
    }
    for (int i = 0; i < 3; ++i) hostsim::RunFrame(100);
    EXPECT_GT(std::fabs(ObjectYaw(cam) - seen), 1e-3f);  // patrolling again
}

TEST_F(SecCamTest, WatchingCameraFlashesFastOnceTheMeterPassesFivePercent) {
    AddCamera(1, {0, 0, 3}, 0.0f);
    AddCamera(2, {30, 30, 3}, 3.0f);  // faces away from the player
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    hostsim::RunFrame(100);  // the first frame only starts the clock
    float meter = 0;
    int checks = 0, alarmFrames = 0;
    for (int i = 0; i < 40; ++i) {
        hostsim::SecCamRec().coronas.clear();
        hostsim::RunFrame(20 + (i % 3) * 50);  // steps of 20, 70, 120 ms land on both blink halves
        // The time is read after the frame has advanced it, so the expected blink uses the clock
        // value the light was drawn with.
        const std::uint32_t now = host::clock::GameTimeMs();
        ASSERT_EQ(2u, hostsim::SecCamRec().coronas.size()) << i;
        const hostsim::Corona& watching = hostsim::SecCamRec().coronas[0];
        const hostsim::Corona& other = hostsim::SecCamRec().coronas[1];
        EXPECT_EQ(0x5EC00001u, watching.id);
        // The light is drawn during the frame, before this round's check, so it reflects the meter
        // left by the previous round. That is why meter is updated only at the end of the loop.
        const bool alarm = checks > 0 && meter > 0.05f;
        // The alarm flash changes every 140 ms and the normal blink every 900 ms. At 1000 ms both
        // are in their dim half, since 1000 / 140 = 7 and 1000 / 900 = 1 are odd.
        const bool flashOn = (now / 140) % 2 == 0, blinkOn = (now / 900) % 2 == 0;
        EXPECT_EQ(alarm ? 255 : 220, watching.r) << i;
        EXPECT_EQ(alarm ? 25 : 35, watching.g) << i;
        EXPECT_EQ(alarm ? 20 : 30, watching.b) << i;
        EXPECT_EQ(alarm ? (flashOn ? 235 : 40) : (blinkOn ? 165 : 95), watching.alpha) << i;
        EXPECT_FLOAT_EQ(alarm ? (flashOn ? 0.095f : 0.045f) : 0.065f, watching.radius) << i;
        EXPECT_EQ(220, other.r) << i;
        EXPECT_EQ(blinkOn ? 165 : 95, other.alpha) << i;
        alarmFrames += alarm;
        int cam = 0, percent = 0;
        ASSERT_EQ(1, x.CheckPlayer(hostsim::Player(), 2, 30.0f, &cam, &percent)) << i;
        ++checks;
        meter = DrawnMeter();
    }
    // The two bounds prove that both states occurred: more than 10 alarm frames, and at least one
    // frame with the normal light.
    EXPECT_GT(alarmFrames, 10);
    EXPECT_LT(alarmFrames, 40);
}

TEST_F(SecCamTest, ClockGoingBackMoreThanASecondResetsEverything) {
    struct Case { std::uint32_t backMs; bool resets; };
    // The values straddle the limit: going back by exactly 1000 ms is tolerated, 1001 ms is not.
    const Case cases[] = {{999, false}, {1000, false}, {1001, true}, {60000, true}};
    for (const Case& c : cases) {
        x.Reset();
        // The clock is unsigned and must start high enough for the largest step back: 100200 -
        // 60000 leaves 40200.
        hostsim::SetGameTime(100000);
        AddCamera(1, {0, 0, 3}, 0.0f);
        x.SetDesktopSlot(4, 2, 1);
        x.SetOverlay(1, 1, 1, 1, 1, 4);
        hostsim::RunFrame(100);
        hostsim::RunFrame(100);
        hostsim::SetGameTime(host::clock::GameTimeMs() - c.backMs);
        // A frame of 0 ms adds nothing to the clock, so the module sees a jump of exactly backMs.
        hostsim::RunFrame(0);
        EXPECT_EQ(c.resets ? 0 : 1, x.GetCount()) << c.backMs;
        EXPECT_EQ(c.resets ? 0 : 1, x.GetDesktopSlot(4, 2)) << c.backMs;
        hostsim::Rec().ClearDraws();
        hostsim::RunScriptText();
        EXPECT_EQ(!c.resets, !hostsim::Rec().texts.empty()) << c.backMs;  // the overlay's texts
        // The clock runs on from there: an unreset camera keeps working.
        hostsim::SecCamRec().coronas.clear();
        hostsim::RunFrame(100);
        EXPECT_EQ(c.resets ? 0u : 1u, hostsim::SecCamRec().coronas.size()) << c.backMs;
    }
}

TEST_F(SecCamTest, MeterIsDrawnBeforeTheZonesAtTheSharedScriptTextCall) {
    using PathFn = void(__cdecl*)(const char*);
    using OnFn = void(__cdecl*)(int);
    using SyncFn = int(__cdecl*)(const char*, int);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the DLL loads it.
    std::ofstream(Scratch().File("mission.ini"))
        << "[ZONES]\nDANGER_FAIL=0\nDANGER_FX=10\nCOUNT=1\nZ0=0,5,-50,-50,50,50\n[OBJ_0]\nZONES_ON=1\n";
    Dll().Get<PathFn>("Zones_LoadFromIni")("mission.ini");
    Dll().Get<OnFn>("Zones_SetRuntimeActive")(1);
    ASSERT_EQ(1, Dll().Get<SyncFn>("Zones_SyncGoalState")("mission.ini", 0));
    AddCamera(1, {0, 0, 3}, 0.0f);
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    const auto poll = Dll().Get<int(__cdecl*)()>("Zones_PollAction");
    int cam = 0, percent = 0;
    for (int i = 0; i < 60; ++i) {
        // The host keeps real time and game time apart, so both are stepped by the same 50 ms.
        hostsim::AdvanceRealTimeMs(50);
        hostsim::RunFrame(50);
        poll();
        x.CheckPlayer(hostsim::Player(), 2, 4.2f, &cam, &percent);
    }
    // The meter draws nothing at one percent or below, so without this its panel could not be
    // found later.
    ASSERT_GT(percent, 1);
    hostsim::Rec().ClearDraws();
    hostsim::AdvanceRealTimeMs(50);
    hostsim::RunScriptText();
    const auto& rects = hostsim::Rec().rects;
    // Finds the first rectangle of exactly this colour, or -1. Rectangles are recorded in drawing
    // order, so a lower index means drawn earlier and covered by what follows.
    auto indexOf = [&rects](host::CRGBA c) {
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const host::CRGBA r = rects[i].color;
            if (r.r == c.r && r.g == c.g && r.b == c.b && r.a == c.a) return static_cast<int>(i);
        }
        return -1;
    };
    const int meterPanel = indexOf({12, 16, 22, 232});
    const int zoneTint = indexOf({8, 8, 12, 125});
    // Both must be found before they are compared: a missing panel would give -1 and pass as drawn
    // first.
    ASSERT_GE(meterPanel, 0);
    ASSERT_GE(zoneTint, 0);
    EXPECT_LT(meterPanel, zoneTint);
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));  // the host's routine still runs, once
}

}  // namespace
