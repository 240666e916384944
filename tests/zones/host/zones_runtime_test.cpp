// The zone runtime frame by frame on the real plug-in, with the game clock and real time under
// test control.
#include <cmath>
#include <string>
#include <vector>

#include "common/host/entity.h"
#include "hostsim/realtime.h"
#include "hostsim/world.h"
#include "zones_fixture.h"

namespace zones_host {
namespace {

// The tests drive the plug-in through Frame and Frames, which can advance game time and real time
// separately and can leave out polling. Polled action codes gather in codes, and the draws of a
// frame are read from the recorder.
class ZonesRuntime : public ZonesHost {
protected:
    void SetUp() override {
        ZonesHost::SetUp();
        Load();
    }
};

// A square of 100 units a side around the origin. The tests put their effect keys in front of it,
// so each such prefix has to end with a newline.
const std::string kDangerZone = "COUNT=1\nZ0=0,5,-50,-50,50,50\n";

TEST_F(ZonesRuntime, WatchdogTripsAfter800msWithoutPollsAndNotWhilePaused) {
    StartMission("DANGER_FAIL=0\n" + kDangerZone);
    Frames(10, 20, false);  // 200 ms
    hostsim::SetPaused(true);
    // Game time stands still while 100 x 50 ms of real time pass, far more than the 800 ms limit.
    for (int i = 0; i < 100; ++i) Frame(0, 50, false);  // 5 s of real time, paused
    hostsim::SetPaused(false);
    // The silence before the pause no longer counts: 200 + 780 ms would already be over 800, yet
    // the tint must still be drawn.
    Frames(39, 20, false);  // 780 ms after the pause
    hostsim::Rec().ClearDraws();
    Frame(20, false);  // 800 ms: still alive
    EXPECT_EQ(1u, ScreenRects().size());
    hostsim::Rec().ClearDraws();
    Frame(1, false);  // 801 ms: switched off, tint gone
    EXPECT_TRUE(ScreenRects().empty());
    // Once tripped, the watchdog stays tripped.
    Frames(5);  // polling again does not switch it back on
    EXPECT_TRUE(ScreenRects().empty());
    EXPECT_TRUE(codes.empty());
}

TEST_F(ZonesRuntime, DangerDamageTwelvePerSecondAndOneKillCode) {
    StartMission(kDangerZone);
    const float before = PlayerHealth();
    Frames(50);
    EXPECT_NEAR(before - 12, PlayerHealth(), 0.05);
    // Ten more seconds at 12 per second ask for 120, more than a full 100, so the player dies
    // partway. The remaining frames at zero health must not raise code 3 again.
    Frames(500);
    EXPECT_EQ(0, PlayerHealth());
    EXPECT_EQ(std::vector<int>{3}, codes);
}

TEST_F(ZonesRuntime, HitchCountsAs150ms) {
    StartMission(kDangerZone);
    const float before = PlayerHealth();
    // Game time jumps by 2000 ms but only 150 ms are charged: 12 x 0.15 = 1.8.
    Frame(2000, 20, true);
    EXPECT_NEAR(before - 1.8f, PlayerHealth(), 0.01);
}

TEST_F(ZonesRuntime, InstantFailEveryFrame) {
    StartMission("DANGER_FAIL=2\n" + kDangerZone);
    Frames(3);
    // Code 1 is not held back after the first time; each frame inside the zone raises it anew.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), codes);
}

TEST_F(ZonesRuntime, FailBarFailsAfterSixSecondsInside) {
    StartMission("DANGER_FAIL=3\n" + kDangerZone);
    int frames = 0;
    // The limit of 400 frames ends the loop if the bar never fills, and the range check below then
    // fails.
    while (codes.empty() && frames < 400) {
        Frame();
        ++frames;
    }
    // The bar started filling in the last frames of the start-up; 6 s is 300 frames in all.
    EXPECT_GE(frames, 290);
    EXPECT_LE(frames, 300);
    EXPECT_EQ(std::vector<int>{1}, codes);
}

TEST_F(ZonesRuntime, WantedStarEveryEightSeconds) {
    StartMission("DANGER_FAIL=4\n" + kDangerZone);  // the first star came as the grace ended
    Frames(390);  // 7.8 s
    EXPECT_TRUE(codes.empty());
    // 390 + 410 frames of 20 ms are 16 s, so the stars due at 8 s and 16 s are both in.
    Frames(410);  // 16 s in all
    EXPECT_EQ((std::vector<int>{2, 2}), codes);
}

TEST_F(ZonesRuntime, CarLadderRaisesEightToFourteen) {
    void* car = SpawnCarUnderPlayer(400, 0, 0);
    StartMission("DANGER_FAIL=0\nDANGER_VDMG=20\n" + kDangerZone);
    const float start = host::vehicle::Health(car);
    Frames(50);
    EXPECT_NEAR(start - 50, host::vehicle::Health(car), 0.1);  // 50 per second
    // 1150 frames are 23 s. At 50 per second a car with 1000 health is gone after 20 s, so each
    // stage is passed and none may repeat afterwards.
    Frames(1100);
    EXPECT_EQ((std::vector<int>{8, 9, 10, 11, 12, 13, 14}), codes);
    EXPECT_EQ(0, host::vehicle::Health(car));
    EXPECT_EQ(100, PlayerHealth());
}

TEST_F(ZonesRuntime, BikesTrainsAndFreedCarsTakeNoDamage) {
    struct Case { int model; std::uint32_t subclass; bool freed; };
    // The same model 400 with subclass 0 is damaged in the test above, so here only the subclass
    // or the freed state can make the difference.
    const Case cases[] = {{509, 0, false}, {481, 0, false}, {400, 6, false}, {400, 0, true}};
    for (const Case& c : cases) {
        void* car = SpawnCarUnderPlayer(c.model, 0, c.subclass);
        if (c.freed) hostsim::FreeEntity(car);
        codes.clear();
        StartMission("DANGER_FAIL=0\nDANGER_VDMG=20\n" + kDangerZone);
        Frames(100);
        EXPECT_EQ(1000, host::vehicle::Health(car)) << c.model << "/" << c.subclass;
        EXPECT_TRUE(codes.empty());
        // The player has to leave this vehicle and the zones have to be reset, or the next case
        // would start with state from this one.
        hostsim::PutPedInVehicle(PlayerPed(), nullptr);
        reset();
    }
}

TEST_F(ZonesRuntime, DangerBeatsSafe) {
    SetPlayerHealth(50);
    // The safe zone comes first in the table and also covers the danger zone completely, so
    // neither order nor size can explain the result.
    StartMission("DANGER_FAIL=0\nCOUNT=2\nZ0=1,3,-100,-100,100,100\nZ1=0,0,-50,-50,50,50\n");
    // Together with the next frame this is 3 s, longer than the 2 s between safe ticks, so an
    // active safe zone would have raised the health above 50.
    Frames(149);
    hostsim::Rec().ClearDraws();
    Frame();
    EXPECT_EQ(50, PlayerHealth());
    EXPECT_TRUE(codes.empty());
    const auto tint = ScreenRects();
    ASSERT_EQ(1u, tint.size());
    EXPECT_EQ(230, tint[0].color.r);  // the danger zone's red
}

TEST_F(ZonesRuntime, SafeTickAtOnceThenEveryTwoSeconds) {
    SetPlayerHealth(90);
    StartMission("SAFE_HP=25\nCOUNT=1\nZ0=1,3,-50,-50,50,50\n");
    // 90 + 25 is held at 100.
    EXPECT_EQ(100, PlayerHealth());  // healed on entry, during the grace
    SetPlayerHealth(10);
    codes.clear();
    int framesToTick = 0;
    while (PlayerHealth() == 10 && framesToTick < 200) {
        Frame();
        ++framesToTick;
    }
    EXPECT_EQ(35, PlayerHealth());
    EXPECT_GE(framesToTick, 40);  // the last tick fell inside the 1.1 s start, so within 2 s
    EXPECT_LE(framesToTick, 100);
    EXPECT_EQ(std::vector<int>{4}, codes);
    // The first wait was shortened by the start-up. This one runs from tick to tick, as health
    // goes from 35 to the next value, and so measures the full period.
    const int period = [&] {
        int n = 0;
        while (PlayerHealth() == 35 && n < 200) {
            Frame();
            ++n;
        }
        return n;
    }();
    EXPECT_EQ(100, period);  // 2000 ms of 20 ms frames
}

TEST_F(ZonesRuntime, HealerTickEveryFifteenHundredMsRaisesFiveSixSevenInOrder) {
    SetPlayerHealth(20);
    StartMission("SAFE_EXIT_FAIL=0\nCOUNT=1\nZ0=2,4,-50,-50,50,50\n");
    // The grace frames already polled the entry tick's codes; the next tick comes 1.5 s after it.
    int n = 0;
    // Runs up to a tick, so that the count below starts exactly on one.
    while (codes.empty() && n < 200) {
        Frame();
        ++n;
    }
    EXPECT_EQ((std::vector<int>{5, 6, 7}), codes);
    codes.clear();
    // 1500 ms are 75 frames of 20 ms: 74 must stay silent and the 75th must raise all three codes.
    Frames(74);
    EXPECT_TRUE(codes.empty());
    Frame();
    EXPECT_EQ((std::vector<int>{5, 6, 7}), codes);
}

TEST_F(ZonesRuntime, PollActionPriorityAndOneCodePerCall) {
    SpawnCarUnderPlayer(400, 0, 0, 560.5f);
    // Set up by hand and without polling, so that the codes pile up and can be fetched one at a
    // time below.
    WriteIni("[ZONES]\nDANGER_FAIL=2\nDANGER_VDMG=20\n" + kDangerZone + "\n[OBJ_0]\nZONES_ON=1\n");
    loadFromIni("mission.ini");
    setRuntimeActive(1);
    syncGoalState("mission.ini", 0);
    // Steps of 150 ms are the longest that count in full, and 160 ms of real time stay well under
    // the watchdog's 800 ms.
    for (int i = 0; i < 8; ++i) Frame(150, 20, false);  // 1.05 s of game time, 160 ms of real time
    // Pending now: mission failed (1), car stages 1 .. 3 (8, 9, 10).
    std::vector<int> got;
    for (int code = pollAction(); code != 0; code = pollAction()) got.push_back(code);
    EXPECT_EQ((std::vector<int>{1, 8, 9, 10}), got);
}

TEST_F(ZonesRuntime, GraceTintsButTakesNothingAndShowsNoBanner) {
    // The mission is started by hand because the test has to look inside the grace, at its very
    // beginning.
    WriteIni("[ZONES]\nDANGER_FAIL=2\n" + kDangerZone + "\n[OBJ_0]\nZONES_ON=1\n");
    loadFromIni("mission.ini");
    setRuntimeActive(1);
    syncGoalState("mission.ini", 0);
    Frames(45);  // 0.9 s of the 1.0 s grace
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(100, PlayerHealth());
    hostsim::Rec().ClearDraws();
    Frame();
    EXPECT_EQ(1u, ScreenRects().size());
    EXPECT_TRUE(hostsim::Rec().texts.empty());
    // 56 frames in all are 1.12 s, just past the grace, so the instant failure may now be
    // reported.
    Frames(10);
    EXPECT_FALSE(codes.empty());
}

TEST_F(ZonesRuntime, TintRectangleAndScreenSizeFallback) {
    struct Case { int width, height; float drawWidth, drawHeight; };
    // A size of 100 x 100 is not believed, and the tint is drawn for 1280 x 720 instead.
    const Case cases[] = {{1920, 1080, 1920, 1080}, {100, 100, 1280, 720}};
    for (const Case& c : cases) {
        hostsim::SetScreenSize(c.width, c.height);
        StartMission("DANGER_FAIL=0\nDANGER_FX=10\n" + kDangerZone);
        Frames(20);
        hostsim::Rec().ClearDraws();
        Frame();
        const auto tint = ScreenRects(c.drawWidth, c.drawHeight);
        ASSERT_EQ(1u, tint.size()) << c.width;
        EXPECT_EQ(8, tint[0].color.r);
        EXPECT_EQ(8, tint[0].color.g);
        EXPECT_EQ(12, tint[0].color.b);
        EXPECT_EQ(125, tint[0].color.a);
        reset();
    }
}

TEST_F(ZonesRuntime, BannerGeometryAsDrawn) {
    StartMission("DANGER_FAIL=2\n" + kDangerZone);
    hostsim::Rec().ClearDraws();
    Frame();
    const std::string text = "ZONE VIOLATION - MISSION FAILED!";
    const auto& rects = hostsim::Rec().rects;
    // The banner comes last: its box, then the four borders (the tint and the panel come before).
    ASSERT_GE(rects.size(), 6u);
    const std::size_t box = rects.size() - 5;
    ASSERT_EQ(1u, ScreenRects().size());
    // The text has 32 characters, so the box is 32 x 11.5 + 36 = 404 wide and runs from 438 to
    // 842, centred on 640.
    const float width = text.size() * 11.5f + 36;
    const float x0 = (1280 - width) / 2, x1 = x0 + width, y0 = 0.24f * 720, y1 = y0 + 38;
    // Each entry is x1, y1, x2, y2 with the lower edge in y1, so y1 is the larger number. After
    // the box come the top, bottom, left and right borders, each 2 thick.
    const float expected[5][4] = {
        {x0, y1, x1, y0}, {x0, y0 + 2, x1, y0}, {x0, y1, x1, y1 - 2}, {x0, y1, x0 + 2, y0}, {x1 - 2, y1, x1, y0},
    };
    for (int i = 0; i < 5; ++i) {
        const host::CRect& r = rects[box + i].rect;
        EXPECT_FLOAT_EQ(expected[i][0], r.x1) << i;
        EXPECT_FLOAT_EQ(expected[i][1], r.y1) << i;
        EXPECT_FLOAT_EQ(expected[i][2], r.x2) << i;
        EXPECT_FLOAT_EQ(expected[i][3], r.y2) << i;
    }
    EXPECT_EQ(140, rects[box].color.r);
    EXPECT_EQ(220, rects[box].color.a);
    EXPECT_EQ(255, rects[box + 1].color.g);
    ASSERT_FALSE(hostsim::Rec().texts.empty());
    const hostsim::TextDraw& t = hostsim::Rec().texts.back();
    EXPECT_EQ(text, t.text);
    EXPECT_FLOAT_EQ(640, t.x);
    EXPECT_FLOAT_EQ(y0 + 8, t.y);
    EXPECT_FLOAT_EQ(0.5f, t.state.scaleX);
    EXPECT_FLOAT_EQ(1.02f, t.state.scaleY);
    EXPECT_EQ(1, t.state.font);
    EXPECT_EQ(0, t.state.alignment);
    EXPECT_FALSE(t.state.background);
    EXPECT_TRUE(t.state.proportional);
    EXPECT_EQ(1, t.state.outline);
    EXPECT_EQ(0, t.state.dropShadow);
    EXPECT_EQ(220, t.state.dropColor.a);
    EXPECT_EQ(240, t.state.color.g);
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawFrameText"));
}

}  // namespace
}  // namespace zones_host
