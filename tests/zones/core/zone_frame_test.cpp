// The zone runtime frame by frame: watchdog, danger modes, car ladder, safe, exit and healer ticks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "zone_frame_sim.h"

namespace {

using mod_zones::FrameGate;
using mod_zones::kZoneDanger;
using mod_zones::kZoneHealer;
using mod_zones::kZoneSafe;
using zones_test::FrameSim;

// The watchdog runs on real time and its limit is exclusive. The last poll is stamped on the fifth
// frame; 40 frames of 20 ms reach exactly 800 ms and still run, and one more millisecond trips it.
TEST(ZoneFrame, WatchdogTripsAfter800msWithoutPolls) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 0;
    sim.Frames(5, 20);
    sim.polling = false;
    sim.Frames(40, 20);  // 800 ms since the last poll: still alive
    EXPECT_EQ(FrameGate::kRun, sim.lastGate);
    EXPECT_GT(sim.rt.fxAlpha, 0);
    sim.Frame(1);
    EXPECT_EQ(FrameGate::kStopped, sim.lastGate);
    EXPECT_EQ(0, sim.rt.runtimeActive);
    EXPECT_EQ(0, sim.rt.fxAlpha);
    // Switched off by the watchdog, it stays off even when polls resume.
    sim.polling = true;
    sim.Frames(3);
    EXPECT_EQ(FrameGate::kOff, sim.lastGate);
}

// A pause restarts the poll window. The 400 ms before it and the 700 ms after it add up to 1100
// ms, which would trip the watchdog if they were counted together. Six more frames make 820 ms
// since the pause, and that is over the limit.
TEST(ZoneFrame, WatchdogDoesNotTripWhilePaused) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 0;
    sim.Frame();
    sim.polling = false;
    sim.Frames(20, 20);  // 400 ms
    sim.clock.paused = true;
    sim.Frames(100, 50);  // 5 s paused
    sim.clock.paused = false;
    sim.Frames(35, 20);  // 700 ms after the pause
    EXPECT_EQ(FrameGate::kRun, sim.lastGate);
    sim.Frames(6, 20);
    EXPECT_EQ(FrameGate::kStopped, sim.lastGate);
}

// An empty zone list gives kStopped just as a watchdog trip does, but the runtime stays active, so
// the frame can run again once there are zones.
TEST(ZoneFrame, NoZonesStopsTheFrameAndDropsTheTint) {
    FrameSim sim;
    sim.rt.fxAlpha = 0.6f;
    sim.Frame();
    EXPECT_EQ(FrameGate::kStopped, sim.lastGate);
    EXPECT_EQ(0, sim.rt.fxAlpha);
    EXPECT_EQ(1, sim.rt.runtimeActive);
}

// With the defaults, dangerFail 1 and dangerDmg 0, the zone takes 12 health per second: 50 frames
// of 0.02 s leave 88. The rest is gone after about 7.3 s of the 10 s that follow, so the remaining
// frames prove that code 3 is not raised again for a dead player.
TEST(ZoneFrame, DangerDamageDefaultRateAndSingleKillCode) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.Frame(20);  // first frame has no delta
    EXPECT_FLOAT_EQ(100, sim.player.health);
    sim.Frames(50, 20);  // 1 s
    EXPECT_NEAR(88, sim.player.health, 0.01);
    sim.Frames(500, 20);  // long enough to die and stay inside
    EXPECT_EQ(0, sim.player.health);
    EXPECT_EQ(1, sim.Count(3));
    EXPECT_EQ(1u, sim.codes.size());
    EXPECT_STREQ("DANGER TEXT", sim.rt.deathBannerText);
}

TEST(ZoneFrame, DangerDamageConfiguredRate) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerDmg = 40;
    sim.Frame(25);
    // 20 frames of 25 ms at 40 health per second take 20 health.
    sim.Frames(20, 25);  // 0.5 s
    EXPECT_NEAR(80, sim.player.health, 0.01);
}

TEST(ZoneFrame, HitchCountsAs150ms) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.Frame();
    // The game delta is capped at 0.15 s, so the jump costs 12 * 0.15 = 1.8 health and not 24.
    // Real time moves by just 100 ms, because 2 s of it would trip the poll watchdog instead.
    sim.Frame(2000, 100);  // the game clock jumps 2 s within one frame
    EXPECT_NEAR(100 - 12 * 0.15, sim.player.health, 0.001);
}

// Mode 2 does not remember that it has already failed the mission: five frames inside give code 1
// five times. It also needs no time delta, so the very first frame counts, and health is left
// alone.
TEST(ZoneFrame, InstantFailRaisesEveryFrameWithBanner) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 2;
    const auto r = sim.Frames(5);
    EXPECT_EQ(5, sim.Count(1));
    EXPECT_TRUE(r.banner);
    EXPECT_STREQ("DANGER TEXT", r.bannerDraw.text);
    EXPECT_FLOAT_EQ(100, sim.player.health);
}

// A null text switches off the banner alone; the fail code is still raised on each of the three
// frames.
TEST(ZoneFrame, BannerOffWhenPanelBannerSwitchedOff) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 2;
    sim.banners.danger = nullptr;
    const auto r = sim.Frames(3);
    EXPECT_EQ(3, sim.Count(1));
    EXPECT_FALSE(r.banner);
}

TEST(ZoneFrame, FailBarFillsInSixSecondsAndDrainsOutside) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 3;
    sim.Frame(20);
    // The first frame has no delta, so these 295 frames alone fill the bar: 5.9 of 6 s, just short
    // of failing.
    sim.Frames(295, 20);  // 5.9 s
    EXPECT_EQ(0, sim.Count(1));
    EXPECT_NEAR(5.9 / 6, sim.rt.dangerBar, 0.001);
    int framesToFail = 0;
    // The bar sums floats, so the exact frame that reaches 1 may shift by one. The cap of 10 ends
    // the loop if the code never comes.
    while (sim.Count(1) == 0 && framesToFail < 10) {
        sim.Frame(20);
        ++framesToFail;
    }
    EXPECT_GE(framesToFail, 5);  // 6.0 s, give or take one frame of float rounding
    EXPECT_LE(framesToFail, 6);
    EXPECT_FLOAT_EQ(1, sim.rt.dangerBar);

    sim.PlaceAt(100, 100);
    auto r = sim.Frames(50, 20);  // 1 s outside: 0.7 drained
    EXPECT_NEAR(0.3, sim.rt.dangerBar, 0.001);
    ASSERT_TRUE(r.panel);  // the draining bar keeps the danger panel
    EXPECT_EQ(kZoneDanger, r.panelFrame.zoneType);
    EXPECT_TRUE(r.panelFrame.mainBar.shown);
    EXPECT_NEAR(0.3, r.panelFrame.mainBar.value, 0.001);
    // 22 frames drain 0.44 * 0.7 = 0.308, more than the 0.3 left, so the bar stops at 0 and the
    // panel goes with it.
    r = sim.Frames(22, 20);
    EXPECT_FALSE(r.panel);
    EXPECT_EQ(0, sim.rt.dangerBar);
}

// The first star comes on the first frame inside, at 20 ms, and the next ones 8000 ms apart. A
// fourth would be due at 24020 ms, after the 20 s run has ended.
TEST(ZoneFrame, WantedStarEveryEightSeconds) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 4;
    const std::uint32_t start = sim.clock.gameNowMs;
    sim.Frames(1000, 20);  // 20 s
    ASSERT_EQ(3, sim.Count(2));
    const std::uint32_t expected[] = {20, 8020, 16020};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], sim.codeTimes[i] - start) << i;
}

// Stepping out briefly must not earn a new star on re-entry, nor restart the wait. After 1480 ms
// outside the timer still holds its start time, so the return raises nothing; after 1520 ms it is
// back to 0, which stands for no star yet, and the next frame inside raises one at once.
TEST(ZoneFrame, StarTimerResetsAfterLeavingFor1500ms) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 4;
    sim.Frame(20);
    sim.PlaceAt(100, 100);
    sim.Frames(74, 20);  // 1480 ms: still running
    EXPECT_NE(0u, sim.rt.lastDangerStarMs);
    sim.PlaceAt(0, 0);
    sim.Frame(20);
    EXPECT_EQ(1, sim.Count(2));
    sim.PlaceAt(100, 100);
    sim.Frames(76, 20);  // 1520 ms: reset
    EXPECT_EQ(0u, sim.rt.lastDangerStarMs);
    sim.PlaceAt(0, 0);
    sim.Frame(20);
    EXPECT_EQ(2, sim.Count(2));
}

// A player in a vehicle inside a danger zone, with the consequences for the player off (dangerFail
// 0), so that the recorded codes come from the vehicle alone. The rate setting of 20 takes 50
// vehicle health per second, or 1.0 per 20 ms frame.
struct CarSim : FrameSim {
    CarSim(int vehicleClass, int subclass, int model) {
        AddZone(kZoneDanger, -10, -10, 10, 10);
        fx.dangerFail = 0;
        fx.dangerVehRate = 20;
        player.inVehicle = true;
        player.vehicle = {true, 0x5000, vehicleClass, subclass, model, 1000};
    }
};

TEST(ZoneFrame, CarLadderRaisesEightToFourteenInOrder) {
    CarSim sim(0, 0, 400);
    sim.Frame(20);
    sim.Frames(50, 20);
    EXPECT_NEAR(950, sim.player.vehicle.health, 0.01);  // 50 per second
    // 1000 frames take up to 1000 health, enough to bring the remaining 950 down to 0 through all
    // seven steps. Stage 7 therefore means that the ladder is finished.
    sim.Frames(1000, 20);
    EXPECT_EQ((std::vector<int>{8, 9, 10, 11, 12, 13, 14}), sim.codes);
    EXPECT_EQ(0, sim.player.vehicle.health);
    EXPECT_EQ(7, sim.rt.vehDmgStage);
    EXPECT_FLOAT_EQ(100, sim.player.health);
}

TEST(ZoneFrame, CarLadderStepsAtTheStatedHealth) {
    const float thresholds[] = {840, 700, 560, 430, 310, 220, 40};
    for (int stage = 0; stage < 7; ++stage) {
        CarSim sim(0, 1, 400);
        sim.Frame(20);
        // The preset stage skips the earlier steps, and the stored pointer matches the car's own
        // 0x5000 so that the stage counts for this vehicle. Health starts 0.5 above the threshold
        // and ends 0.5 below it: stage 2 goes from 560.5 to 559.5 and raises code 10.
        sim.rt.vehDmgStage = stage;
        sim.rt.lastDmgVehPtr = 0x5000;
        sim.player.vehicle.health = thresholds[stage] + 0.5f;  // one 20 ms frame takes 1.0
        sim.Frame(20);
        ASSERT_EQ(1u, sim.codes.size()) << stage;
        EXPECT_EQ(8 + stage, sim.codes[0]);
        EXPECT_EQ(stage + 1, sim.rt.vehDmgStage);
    }
}

TEST(ZoneFrame, CarSeveralStepsInOneFrame) {
    CarSim sim(0, 0, 400);
    sim.Frame(20);
    sim.rt.lastDmgVehPtr = 0x5000;
    // One frame takes the health to 559.5, which is below 840, 700 and 560 while the stage is
    // still 0. The three steps passed are raised together and in order, with none dropped.
    sim.player.vehicle.health = 560.5f;
    sim.Frame(20);
    EXPECT_EQ((std::vector<int>{8, 9, 10}), sim.codes);
}

// The stage outlives leaving the zone, so going in and out cannot raise the same step twice. At
// 900 the car is above the first threshold of 840 again, yet stage 1 is kept; at 1000 it is over
// 950, the ladder restarts, and 200 frames bring it to about 800 and raise code 8 once more.
TEST(ZoneFrame, CarKeepsStageWhenReenteringUnlessFresh) {
    CarSim sim(0, 0, 400);
    sim.Frame(20);
    sim.Frames(200, 20);  // 4 s: 800 health, stage 1
    ASSERT_EQ(1, sim.rt.vehDmgStage);
    sim.PlaceAt(100, 100);
    sim.Frames(10, 20);
    EXPECT_FALSE(sim.rt.vehDmgActiveNow);
    sim.player.vehicle.health = 900;  // repaired, but not above 950
    sim.PlaceAt(0, 0);
    sim.Frame(20);
    EXPECT_EQ(1, sim.rt.vehDmgStage);
    EXPECT_EQ(1, sim.Count(8));
    sim.player.vehicle.health = 1000;  // like new: the ladder starts again
    sim.Frames(200, 20);
    EXPECT_EQ(2, sim.Count(8));
}

// Subclass 3 loses health at the same pace as a car but passes the other thresholds silently; code
// 14 is its single code.
TEST(ZoneFrame, OtherVehicleTakesOnlyTheLastStep) {
    CarSim sim(0, 3, 400);
    sim.Frame(20);
    sim.Frames(1000, 20);
    EXPECT_EQ((std::vector<int>{14}), sim.codes);
    EXPECT_EQ(0, sim.player.vehicle.health);
}

TEST(ZoneFrame, ExcludedVehiclesTakeNoDamage) {
    struct Case { int cls, subclass, model; bool validSlot; };
    // Each row differs from the damaged car of the tests above in one value, first the model, then
    // the subclass, last the slot flag, so that value alone has to exclude the vehicle.
    const Case cases[] = {
        {0, 0, 509, true}, {0, 0, 481, true}, {0, 0, 510, true},
        {0, 6, 400, true}, {0, 10, 400, true}, {0, 11, 400, true},
        {0, 0, 400, false},
    };
    for (const Case& c : cases) {
        CarSim sim(c.cls, c.subclass, c.model);
        sim.player.vehicle.validSlot = c.validSlot;
        sim.Frames(100, 20);
        EXPECT_EQ(1000, sim.player.vehicle.health) << c.model << "/" << c.subclass;
        EXPECT_TRUE(sim.codes.empty());
        EXPECT_FALSE(sim.rt.vehDmgActiveNow);
    }
}

TEST(ZoneFrame, CarDamageNeedsTheSetting) {
    CarSim sim(0, 0, 400);
    sim.fx.dangerVehRate = 0;
    sim.Frames(100, 20);
    EXPECT_EQ(1000, sim.player.vehicle.health);
    // Earlier frames have already run, so the first of these 50 has a delta too: 1 s at 75 per
    // second leaves 925.
    sim.fx.dangerVehRate = -1;  // built-in 75 per second
    sim.Frames(50, 20);
    EXPECT_NEAR(925, sim.player.vehicle.health, 0.01);
}

// The player stands in both zones. Danger takes over the tint, the panel and the ticks, and
// outSafeNow stays false as well, since being in a danger zone that lies within a safe one is not
// leaving the safe zone.
TEST(ZoneFrame, DangerBeatsSafe) {
    FrameSim sim;
    sim.AddZone(kZoneSafe, -20, -20, 20, 20, 3);
    sim.AddZone(kZoneDanger, -10, -10, 10, 10, 0);
    sim.fx.dangerFail = 0;
    sim.player.health = 50;
    const auto r = sim.Frames(200, 20);
    EXPECT_TRUE(sim.rt.inDangerNow);
    EXPECT_FALSE(sim.rt.inSafeNow);
    EXPECT_FALSE(sim.rt.outSafeNow);
    EXPECT_EQ(0, sim.Count(4));
    EXPECT_EQ(50, sim.player.health);
    ASSERT_TRUE(r.tint);
    EXPECT_EQ(230, r.tintDraw.color.r);  // the danger zone's red, not the safe green
    ASSERT_TRUE(r.panel);
    EXPECT_EQ(kZoneDanger, r.panelFrame.zoneType);
}

// The first frame inside ticks without a wait: 90 + 25 is cut to 100. The next tick falls on the
// hundredth frame after it, at 2 s exactly, and gives 10 + 25 = 35.
TEST(ZoneFrame, SafeTickHealsAtOnceThenEveryTwoSeconds) {
    FrameSim sim;
    sim.AddZone(kZoneSafe, -10, -10, 10, 10);
    sim.player.health = 90;
    sim.Frame(20);
    EXPECT_EQ(100, sim.player.health);
    EXPECT_EQ(1, sim.Count(4));
    sim.player.health = 10;
    sim.Frames(99, 20);  // 1.98 s
    EXPECT_EQ(10, sim.player.health);
    sim.Frame(20);
    EXPECT_EQ(35, sim.player.health);
    EXPECT_EQ(2, sim.Count(4));
    // Leaving resets the cycle: re-entry ticks at once.
    sim.PlaceAt(100, 100);
    sim.Frame(20);
    sim.PlaceAt(0, 0);
    sim.Frame(20);
    EXPECT_EQ(60, sim.player.health);
    EXPECT_EQ(3, sim.Count(4));
}

TEST(ZoneFrame, SafeTickRespectsMaximumHealth) {
    struct Case { float health, maxHealth, expected; };
    // A tick adds 25 up to the maximum and never lowers health: 140 of 176 becomes 165, 170 is cut
    // to 176, and 120 of 100 stays 120. Maximums that make no sense (20, 5000, NaN) are replaced
    // by 100.
    const Case cases[] = {
        {90, 100, 100}, {140, 176, 165}, {170, 176, 176}, {120, 100, 120},
        {90, 20, 100}, {90, 5000, 100}, {95, std::numeric_limits<float>::quiet_NaN(), 100},
    };
    for (const Case& c : cases) {
        FrameSim sim;
        sim.AddZone(kZoneSafe, -10, -10, 10, 10);
        sim.player.health = c.health;
        sim.player.maxHealth = c.maxHealth;
        sim.Frame(20);
        EXPECT_EQ(c.expected, sim.player.health) << c.health << "/" << c.maxHealth;
    }
}

TEST(ZoneFrame, DeadPlayerGetsNoTicksOrConsequences) {
    FrameSim sim;
    sim.AddZone(kZoneSafe, -10, -10, 10, 10);
    sim.AddZone(kZoneHealer, 20, 20, 30, 30);
    sim.fx.safeExitFail = 1;
    // Health below 1 counts as dead even though it is not 0. The second position is inside the
    // healer zone and outside the safe one, so it would otherwise bring both the healer codes and
    // the exit failure.
    sim.player.health = 0.4f;
    sim.Frames(10, 20);
    sim.PlaceAt(25, 25);
    sim.Frames(10, 20);
    EXPECT_TRUE(sim.codes.empty());
    EXPECT_FLOAT_EQ(0.4f, sim.player.health);
}

// The first tick comes at once with codes 5, 6 and 7. After 74 frames, 1480 ms, nothing new has
// happened; the 75th reaches 1500 ms and brings the second tick.
TEST(ZoneFrame, HealerTickEveryFifteenHundredMs) {
    FrameSim sim;
    sim.AddZone(kZoneHealer, -10, -10, 10, 10);
    sim.player.health = 50;
    sim.Frame(20);
    EXPECT_EQ(75, sim.player.health);
    EXPECT_EQ((std::vector<int>{5, 6, 7}), sim.codes);
    sim.Frames(74, 20);  // 1480 ms
    EXPECT_EQ(3u, sim.codes.size());
    sim.Frame(20);
    EXPECT_EQ(100, sim.player.health);
    EXPECT_EQ(6u, sim.codes.size());
}

// The star setting alone keeps its default of 1, so code 6 is the one code left. A health amount
// of 0 leaves the player's health as it was.
TEST(ZoneFrame, HealerTickOnlyRaisesWhatIsConfigured) {
    FrameSim sim;
    sim.AddZone(kZoneHealer, -10, -10, 10, 10);
    sim.fx.healHp = 0;
    sim.fx.healAmmo = 0;
    sim.fx.healVehRep = 0;
    sim.player.health = 50;
    sim.Frame(20);
    EXPECT_EQ((std::vector<int>{6}), sim.codes);
    EXPECT_EQ(50, sim.player.health);
}

TEST(ZoneFrame, LeavingSafeZonesFailsWhenConfigured) {
    FrameSim sim;
    sim.AddZone(kZoneSafe, -10, -10, 10, 10);
    sim.fx.safeExitFail = 1;
    sim.Frames(5, 20);
    EXPECT_EQ(0, sim.Count(1));
    sim.PlaceAt(50, 50);
    const auto r = sim.Frames(3, 20);
    EXPECT_EQ(3, sim.Count(1));
    EXPECT_STREQ("SAFE TEXT", sim.rt.deathBannerText);
    // The banner time is set to 3 s anew on each frame outside and then loses that frame's 0.02 s.
    // Set just once, it would be lower after three frames.
    EXPECT_FLOAT_EQ(2.98f, sim.rt.deathBannerSec);
    EXPECT_TRUE(r.banner);
    // Back inside: the banner runs out.
    sim.PlaceAt(0, 0);
    // 150 frames are 3 s, slightly more than the 2.98 s left, and no new failure renews the time
    // while the player is inside.
    sim.Frames(150, 20);
    EXPECT_EQ(0, sim.rt.deathBannerSec);
    EXPECT_FALSE(sim.Frame(20).banner);
}

TEST(ZoneFrame, GraceSuppressesConsequencesButNotTheTint) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.AddZone(kZoneSafe, 50, 50, 60, 60);
    sim.fx.dangerFail = 2;
    sim.fx.safeExitFail = 1;
    sim.fx.dangerVehRate = 20;
    sim.player.inVehicle = true;
    sim.player.vehicle = {true, 0x5000, 0, 0, 400, 1000};
    // The fixture cleared the grace, so the runtime and the goal are switched on again, in the
    // same order, to start a full second of it. The player is in a danger zone, in a damageable
    // car and outside the safe zone, so three consequences are waiting at once.
    mod_zones::SetRuntimeActive(sim.rt, true, sim.clock.realNowMs);
    mod_zones::ApplyGoalState(sim.rt, true);
    ASSERT_FLOAT_EQ(1.0f, sim.rt.startupGraceSec);
    sim.Frame(20);
    const auto r = sim.Frames(45, 20);  // 0.9 s of grace used
    EXPECT_TRUE(r.tint);
    EXPECT_FALSE(r.panel);
    EXPECT_TRUE(sim.codes.empty());
    EXPECT_EQ(100, sim.player.health);
    EXPECT_EQ(1000, sim.player.vehicle.health);
    // The first frame gave no delta, so 0.9 s were used so far; six more frames make 1.02 s and
    // end the grace.
    sim.Frames(6, 20);
    EXPECT_GT(sim.Count(1), 0);
    EXPECT_TRUE(sim.Frame(20).panel);
}

// While paused, the zone flags still follow the player, so inDangerNow turns true, but the default
// danger damage is not applied and the tint does not start to rise.
TEST(ZoneFrame, PausedFrameUpdatesMembershipOnly) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.PlaceAt(100, 100);
    sim.Frames(3, 20);
    sim.clock.paused = true;
    sim.PlaceAt(0, 0);
    const auto r = sim.Frames(50, 20);
    EXPECT_TRUE(r.paused);
    EXPECT_TRUE(sim.rt.inDangerNow);
    EXPECT_EQ(100, sim.player.health);
    EXPECT_FALSE(r.tint);
    EXPECT_EQ(0, sim.rt.fxAlpha);
}

TEST(ZoneFrame, MembershipEdgesAreInclusiveAndLastZoneGivesColour) {
    FrameSim sim;
    sim.AddZone(kZoneSafe, 0, 0, 10, 10, 5);
    sim.AddZone(kZoneSafe, 10, 10, 20, 20, 7);
    sim.fx.safeHp = 0;
    sim.fx.safeAmmo = 0;
    // This corner belongs to both zones because the bounds are inclusive. Of two matching zones of
    // one type, the later in the list gives the colour.
    sim.PlaceAt(10, 10);
    const auto r = sim.Frames(10, 20);
    EXPECT_TRUE(sim.rt.inSafeNow);
    ASSERT_TRUE(r.tint);
    EXPECT_EQ(245, r.tintDraw.color.r);  // PINK, the later zone
    EXPECT_EQ(80, r.tintDraw.color.g);
    // 0.01 past the edge of the second zone is already outside, and with no safe zone around the
    // player outSafeNow is set.
    sim.PlaceAt(20.01f, 10);
    sim.Frame(20);
    EXPECT_FALSE(sim.rt.inSafeNow);
    EXPECT_TRUE(sim.rt.outSafeNow);
}

}  // namespace
