// The throw with its landing report, the reach, water and sight tests, and the suspicion meter
// driven by the script's clock.
#include <cmath>

#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/world.h"
#include "corpses_fixture.h"

namespace corpses_test {
namespace {

// Drives the throw, reach, sight, water and suspicion exports against walls, water and entities
// placed in the simulated host. A throw is launched once, advanced by frames and then polled for
// its landing report, which can be collected a single time. The geometry tests call their export
// directly on tables of positions around a thrower at the origin who faces +y. The suspicion test
// needs no frames, because the elapsed time is an argument of the call.
class Throw : public CorpseTest {
protected:
    void SetUp() override {
        CorpseTest::SetUp();
        thrower = hostsim::SpawnPed(7, {0, 0, 0});
        corpse = hostsim::SpawnPed(8, {0, 1, 0}, 0.0f);
    }
    // Returns the 1-based frame on which the given throw reports, or -1 after 200 frames, so a
    // throw that never lands fails the test instead of hanging it. The matching poll uses up the
    // report, and its code is what the caller receives.
    int FramesUntilLanded(int throwId, int* code, bool sixteenths = false) {
        for (int i = 1; i <= 200; ++i) {
            if (sixteenths) {
                SixteenthFrame();
            } else {
                Frame();
            }
            if (rored.pollThrowLanded(code) == throwId) return i;
        }
        return -1;
    }
    void* thrower = nullptr;
    void* corpse = nullptr;
};

TEST_F(Throw, LandsOnTheGroundWithCodeOne) {
    hostsim::AddWall({-50, -50, -1}, {50, 50, 0});
    rored.launchThrow(7, corpse, thrower);
    EXPECT_TRUE(IsEntityVisible(corpse));
    // Checked before any frame has run: the launch itself moves the corpse to its starting height
    // and clears the collision bit for the flight.
    EXPECT_NEAR(0.55f, hostsim::PositionOf(corpse).z, 1e-5f);
    EXPECT_EQ(0, host::Field<std::uint8_t>(corpse, host::entity::kFlags) & 0x01);
    int code = -1;
    ASSERT_GT(FramesUntilLanded(7, &code), 0);
    EXPECT_EQ(1, code);
    const host::RwV3d p = hostsim::PositionOf(corpse);
    // The wall's top is at z 0, so a landed body rests with its origin 0.98 above the ground.
    EXPECT_NEAR(0.98f, p.z, 1e-4f);
    EXPECT_GT(p.y, 2.0f);
    EXPECT_NE(0, host::Field<std::uint8_t>(corpse, host::entity::kFlags) & 0x01);  // given back to physics
    // Line tests ran with buildings, vehicles and objects only, ignoring the corpse, and the
    // ignored-entity word was put back.
    for (const auto& t : hostsim::Rec().lineTests) {
        const bool want[8] = {true, true, false, true, false, false, false, false};
        for (int f = 0; f < 8; ++f) EXPECT_EQ(want[f], t.flags[f]);
    }
    EXPECT_EQ(nullptr, host::world::LineTestIgnoredEntity());
    // The report is handed out once. A second poll returns 0 and also overwrites the code with 0,
    // and a null code pointer is accepted.
    EXPECT_EQ(0, rored.pollThrowLanded(&code));
    EXPECT_EQ(0, code);
    EXPECT_EQ(0, rored.pollThrowLanded(nullptr));
}

TEST_F(Throw, LandsInWaterWithCodeTwo) {
    // The water starts at y 2 while the corpse starts at y 1, so it flies in from the dry side. No
    // wall is added, so nothing but water can end the flight early.
    hostsim::AddWater(-50, 2, 50, 50, -0.5f);
    rored.launchThrow(8, corpse, thrower);
    int code = -1;
    ASSERT_GT(FramesUntilLanded(8, &code), 0);
    EXPECT_EQ(2, code);
    // The body stops 0.1 above the water level of -0.5.
    EXPECT_NEAR(-0.4f, hostsim::PositionOf(corpse).z, 1e-4f);
}

TEST_F(Throw, NonFiniteWaterLevelCountsAsDry) {
    hostsim::SetWaterEverywhere(true, NAN);
    hostsim::AddWall({-50, -50, -1}, {50, 50, 0});
    rored.launchThrow(9, corpse, thrower);
    int code = -1;
    ASSERT_GT(FramesUntilLanded(9, &code), 0);
    EXPECT_EQ(1, code);
    // At z -3 this ped would be under an ordinary water level near zero, yet a level that is not a
    // number must not count as wet.
    void* swimmer = hostsim::SpawnPed(9, {0, 0, -3});
    EXPECT_EQ(0, rored.isEntityInWater(swimmer));
}

TEST_F(Throw, NothingBelowEndsInMidAirAfterTheTimeLimit) {
    rored.launchThrow(3, corpse, thrower);
    int code = -1;
    // Steps of 1/16 s are exact in binary, so the summed time has no rounding error and the frame
    // count can be tested exactly.
    const int frames = FramesUntilLanded(3, &code, true);
    EXPECT_EQ(36, frames);  // 35 steps of 1/16 s are 2.1875 s, the 36th reaches 2.2 s
    EXPECT_EQ(1, code);
}

TEST_F(Throw, SecondLaunchReleasesTheFirstAndClearsItsReport) {
    hostsim::AddWall({-50, -50, -1}, {50, 50, 0});
    void* other = hostsim::SpawnPed(8, {0, 2, 0}, 0.0f);
    rored.launchThrow(1, corpse, thrower);
    Frame();
    rored.launchThrow(2, other, thrower);
    // The displaced corpse gets its collision bit back at the second launch, not at a landing,
    // since nothing will move it any more.
    EXPECT_NE(0, host::Field<std::uint8_t>(corpse, host::entity::kFlags) & 0x01);
    int code = 0;
    EXPECT_GT(FramesUntilLanded(2, &code), 0);
    EXPECT_EQ(0, rored.pollThrowLanded(&code));
}

TEST_F(Throw, WaterTestOfEntities) {
    hostsim::AddWater(10, 10, 20, 20, 1.0f);
    struct Case {
        host::RwV3d at;
        // With the level at 1.0, an entity counts as wet up to somewhere between 0.3 and 0.4 above
        // it. Depth does not matter at -4, and (5, 5) lies outside the water's rectangle.
        int wet;
    } cases[] = {{{15, 15, 1.3f}, 1}, {{15, 15, 1.4f}, 0}, {{5, 5, 0}, 0}, {{15, 15, -4}, 1}};
    for (const Case& c : cases) {
        void* ped = hostsim::SpawnPed(9, c.at);
        EXPECT_EQ(c.wet, rored.isEntityInWater(ped)) << c.at.z;
        void* object = hostsim::SpawnObject(1000, c.at);
        EXPECT_EQ(c.wet, rored.isEntityInWater(object)) << c.at.z;
    }
}

// The rows bracket the limits. At range 300 a target 2.9 ahead is in reach and 3.1 is not, while
// 1.3 behind is and 2 behind is not. A range of 0 still reaches 2.4 ahead, and a target 1 to the
// side is refused even at 600.
TEST_F(Throw, ReachOnATableOfGeometries) {
    struct Case {
        host::RwV3d target;
        int range;
        int reach;
    } cases[] = {
        {{0, 2.4f, 0}, 0, 1},  {{0, 2.5f, 0}, 49, 0},  {{0, 2.9f, 0}, 300, 1},   {{0, 3.1f, 0}, 300, 0},
        {{0, 1, 2.1f}, 300, 0}, {{0, -2, 0}, 300, 0},   {{0, -1.3f, 0}, 300, 1},  {{1.2f, 1.2f, 0}, 450, 0},
        {{0.5f, 1.5f, 0}, 450, 1}, {{-1, 0, 0}, 600, 0}, {{-0.4f, 0, 0}, 600, 1},
    };
    for (const Case& c : cases) {
        void* target = hostsim::SpawnObject(1000, c.target);
        EXPECT_EQ(c.reach, rored.canPlayerReach(thrower, target, c.range)) << c.range << " " << c.target.y;
    }
}

// The row at (6, 4) is about 7.2 away, well within its range of 10, so it is refused for its
// direction, some 56 degrees off the guard's forward axis.
TEST_F(Throw, SightOnATableOfGeometries) {
    struct Case {
        host::RwV3d corpseAt;
        int range;
        bool wall;
        int seen;
    } cases[] = {
        {{0, 5, 0}, 10, false, 1}, {{0, 5, 0}, 10, true, 0},   {{0, 0.1f, 0}, 10, false, 0},
        {{0, 4.1f, 0}, 1, false, 0}, {{0, 99, 0}, 500, false, 1}, {{6, 4, 0}, 10, false, 0},
        {{0, -5, 0}, 10, false, 0},
    };
    for (const Case& c : cases) {
        // Walls outlive a row, so the one from the second row would otherwise block the sight
        // lines after it.
        hostsim::ClearWalls();
        if (c.wall) hostsim::AddWall({-1, 2, -1}, {1, 2.5f, 3});
        void* body = hostsim::SpawnPed(8, c.corpseAt, 0.0f);
        EXPECT_EQ(c.seen, rored.canGuardSeeCorpse(thrower, body, c.range)) << c.corpseAt.y;
        hostsim::FreeEntity(body);
    }
    void* inside = hostsim::SpawnPed(8, {0, 5, 0}, 0.0f);
    // The same spot was visible in the first row, so the differing area byte alone hides this
    // body.
    host::Field<std::uint8_t>(inside, host::entity::kArea) = 3;
    EXPECT_EQ(0, rored.canGuardSeeCorpse(thrower, inside, 10));
    EXPECT_EQ(0, rored.canGuardSeeCorpse(thrower, thrower, 10));
}

TEST_F(Throw, GuardInAVehicleIgnoresItForTheLine) {
    void* car = hostsim::SpawnVehicle(400, {0, 0, 0});
    // The wall is registered as part of the car, so it blocks the line until the guard sits in
    // that car and the line test ignores it.
    hostsim::AddWall({-1, 1, -1}, {1, 1.5f, 3}, car);
    void* body = hostsim::SpawnPed(8, {0, 5, 0}, 0.0f);
    EXPECT_EQ(0, rored.canGuardSeeCorpse(thrower, body, 10));
    hostsim::PutPedInVehicle(thrower, car);
    EXPECT_EQ(1, rored.canGuardSeeCorpse(thrower, body, 10));
    EXPECT_EQ(nullptr, host::world::LineTestIgnoredEntity());
}

TEST_F(Throw, SuspicionRisesAndFallsWithTheScriptClock) {
    int value = 0, ms = 0;
    // The bound on ms ends the loop if the meter sticks, and the exact time check below then
    // fails.
    while (value < 100 && ms < 20000) {
        value = rored.updateSuspicion(1, 1, 100);
        ms += 100;
    }
    EXPECT_EQ(6300, ms);
    ms = 0;
    while (value > 0 && ms < 20000) {
        value = rored.updateSuspicion(0, 3, 100);
        ms += 100;
    }
    EXPECT_EQ(4600, ms);
    // At the pace above, 100000 ms would fill the meter many times over. A result of 8, worth
    // about 500 ms, shows that one call's elapsed time is capped.
    EXPECT_EQ(8, rored.updateSuspicion(1, 1, 100000));
    hostsim::SetGameLoading(true);
    EXPECT_EQ(0, rored.updateSuspicion(1, 3, 100));
    hostsim::SetGameLoading(false);
    // Still 0 once loading has ended, so the meter was really reset and not just hidden.
    EXPECT_EQ(0, rored.updateSuspicion(0, 1, 1));
}

}  // namespace
}  // namespace corpses_test
