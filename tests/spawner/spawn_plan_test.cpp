// The spawn plan: foot soldiers, vehicles and crews handed out in order within the limits.
#include <cmath>

#include "spawner_fixture.h"

namespace spawner_test {
namespace {

TEST_F(SpawnerTest, SpawnPollsNeedConfigurationAndABuffer) {
    AddActor({0, 0, 0});
    AddVehicle({50, 0, 0});
    std::int32_t out[14] = {};
    EXPECT_EQ(0, Spawn(out));
    EXPECT_EQ(0, PollVehSpawn(s, world, now, out));
    Configure(s, 4);
    AddActor({0, 0, 0});
    EXPECT_EQ(0, Spawn(nullptr));
    // The null poll must leave the spawn time alone: the clock does not move before the next poll,
    // so a stamp here would make that one fail the 150 ms wait.
    EXPECT_EQ(0, s.spw.lastSpawnTime);
    EXPECT_EQ(1, Spawn(out));
}

TEST_F(SpawnerTest, FootSpawnsComeInSlotOrderAtLeast150MsApart) {
    Configure(s, 10);
    for (int i = 0; i < 3; ++i) AddActor({static_cast<float>(i) * 10.0f, 0, 1}, 4);
    std::int32_t out[14];
    ASSERT_EQ(1, Spawn(out));
    EXPECT_EQ(0, out[13]);
    EXPECT_FLOAT_EQ(0.0f, AsFloat(out[0]));
    EXPECT_FLOAT_EQ(1.0f, AsFloat(out[2]));
    EXPECT_FLOAT_EQ(90.0f, AsFloat(out[3]));
    // Cells 4 to 12 of the answer. The plan has replaced two of the fixture's values, 0 by 7 in
    // the first and 600 by 500 in the fourth; 11, 100, 5, 6 and group 4 come through as given.
    const std::int32_t want[] = {7, 11, 100, 500, 0, 0, 5, 6, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(want[i], out[4 + i]) << i;

    now += 149;
    EXPECT_EQ(0, Spawn(out));  // too soon, though slots wait
    now += 1;
    ASSERT_EQ(1, Spawn(out));
    EXPECT_EQ(0, out[13]);     // not registered yet: offered again
    RegisterPed(s, now, 0, 501, 0);
    now += 150;
    ASSERT_EQ(1, Spawn(out));
    EXPECT_EQ(1, out[13]);
    // The cursor has passed registered slot 0 and rests on slot 1, which is offered until it is
    // registered.
    EXPECT_EQ(1, s.spw.spawnCursor);
    RegisterPed(s, now, 1, 502, 0);
    RegisterPed(s, now, 2, 503, 0);
    now += 150;
    EXPECT_EQ(0, Spawn(out));
    EXPECT_EQ(3, s.spw.spawnCursor);
}

TEST_F(SpawnerTest, AliveLimitHoldsSpawnsUntilOneDies) {
    Configure(s, 4);
    for (int i = 0; i < 6; ++i) AddActor({static_cast<float>(i) * 10.0f, 0, 0});
    for (int i = 0; i < 4; ++i) {
        world.peds[600 + i] = FakePed{};
        RegisterPed(s, now, i, 600 + i, 0);
    }
    std::int32_t out[14];
    // A full second rules out the 150 ms wait, so the refusal comes from the four living peds.
    now += 1000;
    EXPECT_EQ(0, Spawn(out));
    world.peds[602].health = 0;
    Frame();
    ASSERT_EQ(1, Spawn(out));
    EXPECT_EQ(4, out[13]);
}

TEST_F(SpawnerTest, FootSoldierOnAPlannedVehicleMovesBesideIt) {
    Configure(s, 10);
    AddVehicle({100, 100, 10});
    AddActor({0, 0, 0});
    AddActor({101, 101, 11});  // within 2.4 m and -2 < dz < 2.2 of the vehicle
    // Registering slot 0 with handle 0 uses it up without a ped, so the next poll reaches slot 1.
    RegisterPed(s, now, 0, 0, 0);
    std::int32_t out[14];
    ASSERT_EQ(1, Spawn(out));
    ASSERT_EQ(1, out[13]);
    // The golden angle in radians, times 2 for slot 1: 4.79992 rad. At a radius of 3.4 m the
    // answer is about (100.30, 96.61), while z stays the soldier's own 11.
    const float a = 2.0f * 2.39996f;
    EXPECT_NEAR(100.0f + 3.4f * std::cos(a), AsFloat(out[0]), 1e-4f);
    EXPECT_NEAR(100.0f + 3.4f * std::sin(a), AsFloat(out[1]), 1e-4f);
    EXPECT_FLOAT_EQ(11.0f, AsFloat(out[2]));
    EXPECT_FLOAT_EQ(101.0f, actors[1].pos.x);  // the slot keeps its own position
}

TEST_F(SpawnerTest, PoolGatesRefuseSpawnsWhenTheHostRunsLow) {
    Configure(s, 10);
    AddActor({0, 0, 0});
    AddVehicle({50, 0, 0});
    std::int32_t out[14];
    // The first, third, fifth and seventh counts are the free places for peds, vehicles, pool 3
    // and pool 4; foot and vehicle are the expected poll results. Too few free peds or a low pool
    // 3 stop both kinds, pool 4 stops only foot soldiers, the vehicle pool only vehicles, and all
    // zeros stop nothing.
    struct Case { const char* name; PoolCounts pools; int foot, vehicle; };
    const Case cases[] = {
        {"plenty", {100, 140, 50, 110, 400, 500, 100, 200}, 1, 1},
        {"11 free peds", {11, 140, 50, 110, 400, 500, 100, 200}, 0, 0},
        {"44 free in pool 3", {100, 140, 50, 110, 44, 500, 100, 200}, 0, 0},
        {"13 free in pool 4", {100, 140, 50, 110, 400, 500, 13, 200}, 0, 1},
        {"9 free vehicles", {100, 140, 9, 110, 400, 500, 100, 200}, 1, 0},
        {"unknown pools", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 1},
    };
    // Nothing is registered in the loop, so each case offers the same two slots, and the added
    // seconds keep the 150 ms wait out of the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.pools = c.pools;
        now += 1000;
        EXPECT_EQ(c.foot, Spawn(out));
        now += 1000;
        EXPECT_EQ(c.vehicle, PollVehSpawn(s, world, now, out));
        EXPECT_EQ(c.pools.freePool3, s.spw.freePool3);
    }
}

TEST_F(SpawnerTest, VehiclesThenTheirCrewsWithinTheVehicleLimit) {
    Configure(s, 10);
    SetMaxVehAlive(s, 1);
    AddVehicle({0, 0, 0}, 470);
    AddVehicle({40, 0, 0}, 433);
    AddCrew(0, 0);
    AddCrew(1, 4);
    AddCrew(0, 1);
    std::int32_t veh[9];
    std::int32_t crew[11];
    EXPECT_EQ(0, PollCrewSpawn(s, world, crew));  // no vehicle yet: crew waits
    EXPECT_EQ(0, s.spw.crewsRegistered);
    ASSERT_EQ(1, PollVehSpawn(s, world, now, veh));
    EXPECT_EQ(470, veh[4]);
    EXPECT_EQ(2, veh[5]);
    EXPECT_EQ(28, veh[6]);
    EXPECT_EQ(1, veh[7]);  // has a driver slot
    EXPECT_EQ(0, veh[8]);
    world.vehicles[700] = {1000.0f, {0, 0, 0}};
    RegisterVeh(s, 0, 700, 0, 0, 0, 0);
    now += 200;
    EXPECT_EQ(0, PollVehSpawn(s, world, now, veh));  // one vehicle alive is the limit

    ASSERT_EQ(1, PollCrewSpawn(s, world, crew));
    EXPECT_EQ(700, crew[0]);
    EXPECT_EQ(0, crew[1]);
    EXPECT_FLOAT_EQ(0.5f, AsFloat(crew[2]));
    EXPECT_FLOAT_EQ(1.2f, AsFloat(crew[4]));
    // Cells 5 to 10: the given 0 becomes 102 and the given -4 becomes 30; the last cell is the
    // crew slot.
    const std::int32_t want[] = {2, 102, 30, 0, 28, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(want[i], crew[5 + i]) << i;
    RegisterCrew(s, 0, 601, 0);
    // PollCrewSpawn takes no clock, so crew members can follow each other at once.
    ASSERT_EQ(1, PollCrewSpawn(s, world, crew));
    EXPECT_EQ(2, crew[10]);  // crew slot 1 waits for vehicle 1

    SetMaxVehAlive(s, 2);
    // The clock has not moved since the refused poll, so a refusal does not restart the 150 ms
    // wait.
    ASSERT_EQ(1, PollVehSpawn(s, world, now, veh));
    EXPECT_EQ(1, veh[8]);
    EXPECT_EQ(0, veh[7]);
    // Vehicle 1 registered without a vehicle: its gunner is given up, not offered.
    RegisterVeh(s, 1, 0, 0, 0, 0, 0);
    RegisterCrew(s, 2, 602, 0);
    EXPECT_EQ(0, PollCrewSpawn(s, world, crew));
    EXPECT_EQ(1, s.spw.crewSlots[1].registered);
    EXPECT_EQ(3, s.spw.crewsRegistered);
}

TEST_F(SpawnerTest, CrewOfAVehicleThatWasNeverPlannedIsGivenUp) {
    Configure(s, 10);
    AddCrew(5, 1);
    std::int32_t crew[11];
    // Vehicle slot 5 does not exist, so waiting would never end; the crew slot is marked
    // registered and counted instead of being offered.
    EXPECT_EQ(0, PollCrewSpawn(s, world, crew));
    EXPECT_EQ(1, s.spw.crewSlots[0].registered);
    EXPECT_EQ(1, s.spw.crewsRegistered);
}

TEST_F(SpawnerTest, CrewOfAVanishedVehicleIsGivenUp) {
    Configure(s, 10);
    AddVehicle({0, 0, 0});
    AddCrew(0, 1);
    RegisterVeh(s, 0, 700, 0, 0, 0, 0);  // handle does not resolve in the world
    std::int32_t crew[11] = {};
    EXPECT_EQ(0, PollCrewSpawn(s, world, crew));
    EXPECT_EQ(1, s.spw.crewSlots[0].registered);
    EXPECT_EQ(0, crew[0]);
}

}  // namespace
}  // namespace spawner_test
