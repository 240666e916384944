// The per-frame monitor: alerts, deaths, wrecks, finished vehicles, dismount and detach orders,
// and a whole fight from configuration to the finished status.
#include "spawner_fixture.h"

namespace spawner_test {
namespace {

class MonitorTest : public SpawnerTest {
protected:
    void SetUp() override { Configure(s, 10); }
    // Registers an actor standing at `p` with a live ped behind `handle`.
    void Soldier(std::int32_t handle, Vec3 p, std::int32_t alertMode = 0, std::int32_t alertClass = 0) {
        const std::int32_t slot = AddActor(p, 1, alertMode, alertClass) - 1;
        world.peds[handle] = FakePed{100.0f, p};
        RegisterPed(s, now, slot, handle, 0);
    }
};

TEST_F(MonitorTest, AlertRules) {
    UpdatePlayer(s, now, 0, 0, 0, 0);
    Soldier(501, {0, 29.9f, 0});          // within 30 m
    Soldier(502, {0, 30.1f, 0});          // outside
    Soldier(503, {0, 70.0f, 0});          // within 75 m, needs a fresh stamp
    Soldier(504, {0, 200.0f, 0}, 2);      // hurt: health below 100 - 0.5
    Soldier(505, {0, 1.0f, 0}, 1);        // mode 1 starts alerted
    Soldier(506, {0, 1.0f, 0}, 0, 2);     // class 2 never alerts
    world.peds[504].health = 99.4f;
    Frame();
    auto pending = [&](int slot) { return actors[slot].alertPending; };
    EXPECT_EQ(1, pending(0));
    EXPECT_EQ(0, pending(1));
    EXPECT_EQ(0, pending(2));
    EXPECT_EQ(1, pending(3));
    EXPECT_EQ(0, pending(4));
    EXPECT_EQ(0, pending(5));

    UpdatePlayer(s, now, 0, 0, 0, 1);
    now += 600;
    Frame(0);
    EXPECT_EQ(1, pending(1));  // a fresh stamp widens the range to 75 m
    EXPECT_EQ(1, pending(2));
    std::int32_t out[2];
    ASSERT_EQ(1, PollAlert(s, out));
    EXPECT_EQ(501, out[0]);
    ASSERT_EQ(1, PollAlert(s, out));
    EXPECT_EQ(502, out[0]);
    ASSERT_EQ(1, PollAlert(s, out));
    EXPECT_EQ(503, out[0]);
    ASSERT_EQ(1, PollAlert(s, out));
    EXPECT_EQ(504, out[0]);
    EXPECT_EQ(1, out[1]);  // mode 2
    EXPECT_EQ(0, PollAlert(s, out));
}

TEST_F(MonitorTest, StaleStampDoesNotExtendTheRange) {
    UpdatePlayer(s, now, 0, 0, 0, 1);
    Soldier(503, {0, 70.0f, 0});
    Frame(601);
    EXPECT_EQ(0, actors[0].alertPending);
}

TEST_F(MonitorTest, IdleAlertedPedsAreAlertedAgainAfterFourSeconds) {
    Soldier(505, {0, 500.0f, 0}, 1);  // alerted from the start, time = registration
    world.peds[505].idle = true;
    Frame(3999);
    EXPECT_EQ(0, actors[0].alertPending);
    Frame(1);
    EXPECT_EQ(1, actors[0].alertPending);
    std::int32_t out[2];
    ASSERT_EQ(1, PollAlert(s, out));
    world.peds[505].idle = false;
    Frame(5000);
    EXPECT_EQ(0, actors[0].alertPending);
    world.peds[505].idle = true;
    Frame();
    EXPECT_EQ(1, actors[0].alertPending);
}

TEST_F(MonitorTest, WreckedVehicleDetachesItsGunnersOnce) {
    AddVehicle({0, 0, 0});
    AddCrew(0, 4);
    AddCrew(0, 1);
    world.vehicles[700] = {250.0f, {0, 0, 0}};
    world.peds[601] = FakePed{};
    world.peds[602] = FakePed{};
    RegisterVeh(s, 0, 700, 0, 0, 0, 0);
    RegisterCrew(s, 0, 601, 0);
    RegisterCrew(s, 1, 602, 0);
    Frame();
    const VehSlot& v = s.spw.vehSlots[0];
    EXPECT_EQ(1, v.wrecked);
    EXPECT_EQ(now, v.wreckTime);
    std::int32_t handle = 0;
    ASSERT_EQ(1, PollTurretDetach(s, &handle));
    EXPECT_EQ(601, handle);
    EXPECT_EQ(0, PollTurretDetach(s, &handle));
    Frame();
    EXPECT_EQ(0, PollTurretDetach(s, &handle));
    // Crew still alive: the vehicle is not done; then both die and it is.
    EXPECT_EQ(1, v.alive);
    world.peds[601].health = 0;
    world.peds[602].health = 0;
    Frame();
    EXPECT_EQ(0, v.alive);
    EXPECT_EQ(now, v.doneTime);
    EXPECT_EQ(0, s.spw.vehsAlive);
}

// Crew slots of many vehicles interleaved in the crew table: each vehicle answers for its own
// crew only, and a crew slot added after frames have run counts for its vehicle from the next
// frame on.
TEST_F(MonitorTest, EachVehicleWatchesOnlyItsOwnInterleavedCrew) {
    constexpr int kVehicles = 6;
    for (int v = 0; v < kVehicles; ++v) AddVehicle({0, 0, 0});
    for (int round = 0; round < 2; ++round)
        for (int v = kVehicles - 1; v >= 0; --v) AddCrew(v, round == 0 ? 4 : 1);  // crew 0..11
    for (int v = 0; v < kVehicles; ++v) {
        world.vehicles[700 + v] = {1000.0f, {0, 0, 0}};
        RegisterVeh(s, v, 700 + v, 0, 0, 0, 0);
    }
    for (int c = 0; c < 2 * kVehicles; ++c) {
        world.peds[600 + c] = FakePed{};
        RegisterCrew(s, c, 600 + c, 0);
    }
    Frame();
    // Vehicle 2 (crew slots 3 and 9) is wrecked: only its gunner is detached.
    world.vehicles[702].health = 100.0f;
    Frame();
    std::int32_t handle = 0;
    ASSERT_EQ(1, PollTurretDetach(s, &handle));
    EXPECT_EQ(603, handle);  // crew slot 3 is vehicle 2's gunner
    EXPECT_EQ(0, PollTurretDetach(s, &handle));
    // Vehicle 2's crew dies: it is done, the others stay alive.
    world.peds[603].health = 0;
    world.peds[609].health = 0;
    Frame();
    EXPECT_EQ(0, s.spw.vehSlots[2].alive);
    EXPECT_EQ(kVehicles - 1, s.spw.vehsAlive);
    // Vehicle 4 wrecked with its crew dead, but a crew slot added for it later is still unregistered.
    world.vehicles[704].health = 100.0f;
    world.peds[601].health = 0;
    world.peds[607].health = 0;
    AddCrew(4, 0);
    Frame();
    EXPECT_EQ(1, s.spw.vehSlots[4].alive);
    RegisterCrew(s, 2 * kVehicles, 0, 0);  // given up: registered dead
    Frame();
    EXPECT_EQ(0, s.spw.vehSlots[4].alive);
    EXPECT_EQ(kVehicles - 2, s.spw.vehsAlive);
}

TEST_F(MonitorTest, DismountNearPlayerAt25Metres) {
    for (float distance : {24.9f, 25.1f}) {
        Configure(s, 10);
        AddVehicle({0, 0, 0});
        AddCrew(0, 0);
        AddCrew(0, 4);
        world.vehicles[700] = {1000.0f, {0, 0, 0}};
        world.peds[601] = FakePed{};
        world.peds[602] = FakePed{};
        RegisterVeh(s, 0, 700, 601, 1, 0, 0);
        RegisterCrew(s, 0, 601, 0);
        RegisterCrew(s, 1, 602, 0);
        UpdatePlayer(s, now, distance, 0, 0, 0);
        Frame();
        Frame();
        std::int32_t out[3];
        const bool near = distance < 25.0f;
        EXPECT_EQ(near ? 1 : 0, PollVehDismount(s, out)) << distance;
        if (near) {
            EXPECT_EQ(700, out[0]);
            EXPECT_EQ(601, out[1]);
            EXPECT_EQ(1, out[2]);
            ASSERT_EQ(1, PollVehDismount(s, out));  // then the crew member (not the gunner)
            EXPECT_EQ(0, out[0]);
            EXPECT_EQ(601, out[1]);
            EXPECT_EQ(1, out[2]);
        }
        EXPECT_EQ(0, PollVehDismount(s, out));
        EXPECT_EQ(0, out[0]);
        EXPECT_EQ(0, out[1]);
        EXPECT_EQ(1, out[2]);
    }
}

TEST_F(MonitorTest, StoredTurretsAreAppliedUntilTheGunnerLeaves) {
    world.vehicles[700] = {1000.0f, {0, 0, 0}};
    world.peds[601] = FakePed{};
    const float buf[6] = {0.1f, -0.5f, 1.0f, 0, 0, 90.0f};
    SetTurretTransform(s, world, now, 601, 700, buf);
    ASSERT_EQ(1u, world.applied.size());  // at once
    EXPECT_EQ(1, s.spw.turrets[0].active);
    Frame();
    EXPECT_EQ(2u, world.applied.size());
    world.peds[601].turret = TurretCheck::kHold;
    Frame();
    EXPECT_EQ(2u, world.applied.size());
    EXPECT_EQ(1, s.spw.turrets[0].active);
    world.peds[601].turret = TurretCheck::kOff;
    Frame();
    EXPECT_EQ(0, s.spw.turrets[0].active);
    world.peds[601].turret = TurretCheck::kApply;
    Frame();
    EXPECT_EQ(2u, world.applied.size());
}

TEST_F(MonitorTest, NothingIsWatchedWhileNotConfigured) {
    Soldier(501, {0, 0, 0});
    world.peds[501].health = 0;
    std::int32_t handle, blip;
    PopNextCleanup(s, &handle, &blip);  // stops the fight
    RegisterPed(s, now, 0, 501, 0);
    Frame();
    EXPECT_EQ(1, actors[0].alive);
}

TEST_F(MonitorTest, AWholeFightEndsFinished) {
    UpdatePlayer(s, now, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) AddActor({static_cast<float>(i) * 10.0f, 100, 0});
    AddVehicle({0, -100, 0});
    AddCrew(0, 0);
    AddCrew(0, 1);
    int nextHandle = 500;
    std::int32_t spawn[14], veh[9], crew[11];
    for (int frame = 0; frame < 40; ++frame) {
        now += 200;
        if (PollSpawn(s, world, now, spawn)) {
            world.peds[nextHandle] = FakePed{};
            RegisterPed(s, now, spawn[13], nextHandle++, 0);
        }
        if (PollVehSpawn(s, world, now, veh)) {
            world.vehicles[700] = {1000.0f, {0, -100, 0}};
            RegisterVeh(s, veh[8], 700, 0, 0, 0, 0);
        }
        if (PollCrewSpawn(s, world, crew)) {
            world.peds[nextHandle] = FakePed{};
            RegisterCrew(s, crew[10], nextHandle++, 0);
        }
        RunMonitor(s, world, now);
    }
    EXPECT_EQ(3, s.spw.actorsRegistered);
    EXPECT_EQ(2, s.spw.crewsRegistered);
    EXPECT_EQ(1, GetStatus(s));
    for (auto& [handle, ped] : world.peds) ped.health = 0;
    world.vehicles.clear();  // the vehicle is gone
    Frame();
    std::int32_t handle, blip;
    int dead = 0;
    while (PollDead(s, &handle, &blip)) ++dead;
    EXPECT_EQ(5, dead);
    EXPECT_EQ(1, GetStatus(s));  // the wreck is not cleaned yet
    std::int32_t wreck[3];
    now += 12000;
    ASSERT_EQ(1, PollVehWreckCleanup(s, world, now, wreck));
    EXPECT_EQ(700, wreck[0]);
    EXPECT_EQ(0, PollVehWreckCleanup(s, world, now, wreck));
    EXPECT_EQ(2, GetStatus(s));
    int cleaned = 0;
    while (PollCleanup(s, world, now, &handle)) ++cleaned;
    EXPECT_EQ(5, cleaned);
}

}  // namespace
}  // namespace spawner_test
