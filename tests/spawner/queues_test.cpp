// The polling queues: each item handed out once, cleanups after their delays, pops at the end.
#include "spawner_fixture.h"

namespace spawner_test {
namespace {

// Drives the spawner's queues from three registered actors, with handles 500 to 502 and blips 40
// to 42. A test changes the scripted world or the clock, runs a frame so that the monitor records
// deaths and alerts, and then polls for them. Cleanups also need enough time to have passed since
// the death. The pops are different: they empty the slots whatever their state and stop the fight.
class QueuesTest : public SpawnerTest {
protected:
    void SetUp() override {
        Configure(s, 10);
        for (int i = 0; i < 3; ++i) {
            AddActor({static_cast<float>(i) * 10.0f, 0, 0}, 1);
            world.peds[500 + i] = FakePed{100.0f, {static_cast<float>(i) * 10.0f, 0, 0}};
            RegisterPed(s, now, i, 500 + i, 40 + i);
        }
    }
};

TEST_F(QueuesTest, DeathsAreReportedOnceThenCleanedAfterTheDelay) {
    world.peds[501].health = 0;
    world.peds.erase(502);  // handle no longer resolves: dead too
    Frame();
    EXPECT_EQ(1, s.spw.actorsAlive);
    std::int32_t handle = -1, blip = -1;
    ASSERT_EQ(1, PollDead(s, &handle, &blip));
    EXPECT_EQ(501, handle);
    EXPECT_EQ(41, blip);
    // Handing out the death also clears the blip in the slot, so the caller now holds the only
    // record of it.
    EXPECT_EQ(0, actors[1].blip);
    ASSERT_EQ(1, PollDead(s, &handle, &blip));
    EXPECT_EQ(502, handle);
    EXPECT_EQ(0, PollDead(s, &handle, &blip));
    EXPECT_EQ(0, handle);
    EXPECT_EQ(0, blip);

    // Plenty of free pool slots: 8000 ms.
    now += 7999;
    // The limit is inclusive: 7999 ms after the death is too early, 8000 ms is enough.
    EXPECT_EQ(0, PollCleanup(s, world, now, &handle));
    now += 1;
    ASSERT_EQ(1, PollCleanup(s, world, now, &handle));
    EXPECT_EQ(501, handle);
    // The handle is cleared along with the cleanup, so the same ped cannot be handed out again.
    EXPECT_EQ(0, actors[1].handle);
    ASSERT_EQ(1, PollCleanup(s, world, now, &handle));
    EXPECT_EQ(502, handle);
    EXPECT_EQ(0, PollCleanup(s, world, now, &handle));
    EXPECT_EQ(0, handle);
}

TEST_F(QueuesTest, CleanupSpeedsUpWhenPoolsRunLow) {
    struct Case { PoolCounts pools; std::int32_t ped, vehicle; };
    // The rows sit on the thresholds. In third place 13 cuts the vehicle delay to 3000 while 14
    // does not; in seventh place 31 cuts the ped delay to 1500 while 32 does not. A low number
    // followed by 0 has no effect, as the last two rows show.
    const Case cases[] = {
        {{100, 140, 50, 110, 400, 500, 100, 200}, 8000, 12000},
        {{31, 140, 50, 110, 400, 500, 100, 200}, 1500, 12000},
        {{100, 140, 13, 110, 159, 500, 100, 200}, 1500, 3000},
        {{100, 140, 14, 110, 400, 500, 31, 200}, 1500, 12000},
        {{100, 140, 50, 0, 400, 500, 0, 0}, 8000, 12000},
        {{0, 0, 50, 110, 0, 0, 32, 200}, 8000, 12000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ped, PedCleanupDelayMs(c.pools));
        EXPECT_EQ(c.vehicle, VehicleCleanupDelayMs(c.pools));
    }
}

TEST_F(QueuesTest, CleanupStopsAtTheFirstUnregisteredSlot) {
    AddActor({100, 0, 0});
    AddActor({200, 0, 0});
    RegisterPed(s, now, 4, 504, 0);
    world.peds.erase(504);
    Frame();
    std::int32_t handle, blip;
    // Deaths are drained first, so only the slot order can still hold back the cleanup.
    while (PollDead(s, &handle, &blip)) {}
    now += 9000;
    EXPECT_EQ(0, PollCleanup(s, world, now, &handle));  // slot 3 is unregistered: 4 waits
    // Registering with handle 0 marks slot 3 as already cleaned, so the scan can pass it and reach
    // slot 4.
    RegisterPed(s, now, 3, 0, 0);
    ASSERT_EQ(1, PollCleanup(s, world, now, &handle));
    EXPECT_EQ(504, handle);
}

TEST_F(QueuesTest, AlertsAreHandedOutOnce) {
    // Only actor 0 is within 30 units, at 29.9. Actor 1 stands 10 to the side, at about 31.5.
    UpdatePlayer(s, now, 0, 29.9f, 0, 0);
    Frame();
    std::int32_t out[2] = {-1, -1};
    ASSERT_EQ(1, PollAlert(s, out));
    EXPECT_EQ(500, out[0]);
    EXPECT_EQ(0, out[1]);
    EXPECT_EQ(0, PollAlert(s, out));
    EXPECT_EQ(0, out[0]);
    // Another frame at the same distance must not queue the alert a second time.
    Frame();
    EXPECT_EQ(0, PollAlert(s, out));
}

TEST_F(QueuesTest, NullBuffersChangeNothing) {
    world.peds[500].health = 0;
    Frame();
    std::int32_t handle = 5;
    // One null pointer refuses the whole call: the other output keeps its 5 and the death stays
    // queued, unlike an empty queue, which writes zeros.
    EXPECT_EQ(0, PollDead(s, nullptr, &handle));
    EXPECT_EQ(0, PollDead(s, &handle, nullptr));
    EXPECT_EQ(5, handle);
    EXPECT_EQ(0, actors[0].deathReported);
    EXPECT_EQ(0, PollAlert(s, nullptr));
    EXPECT_EQ(0, PollVehDismount(s, nullptr));
    EXPECT_EQ(0, PollTurretDetach(s, nullptr));
    EXPECT_EQ(0, PollCleanup(s, world, now, nullptr));
    EXPECT_EQ(0, PollVehWreckCleanup(s, world, now, nullptr));
    EXPECT_EQ(0, PopNextCleanup(s, nullptr, &handle));
    EXPECT_EQ(0, PopNextVehCleanup(s, nullptr));
    // The answer here is -1 rather than 0, because 0 is a valid slot number.
    EXPECT_EQ(-1, PopNeedBlipForGroup(s, 1, nullptr));
    EXPECT_EQ(1, s.spw.configured);  // pops with a null buffer do not stop the fight
    EXPECT_EQ(3, actors.Size());
}

TEST_F(QueuesTest, PopsEmptyEverythingInOrderAndStopSpawning) {
    // Slot 3 is never registered, so it has no handle to pop and is absent from the expected list.
    AddActor({300, 0, 0});
    AddVehicle({0, 50, 0});
    AddCrew(0, 0);
    AddCrew(0, 1);
    world.vehicles[700] = {1000.0f, {0, 50, 0}};
    RegisterVeh(s, 0, 700, 701, 0, 81, 82);
    RegisterCrew(s, 0, 0, 9);
    RegisterCrew(s, 1, 601, 0);
    SetSlotBlip(s, 100001, 77);

    std::int32_t handle, blip;
    std::vector<std::pair<int, int>> popped;
    while (PopNextCleanup(s, &handle, &blip)) popped.push_back({handle, blip});
    EXPECT_EQ(0, s.spw.configured);
    const std::vector<std::pair<int, int>> wantActors = {{500, 40}, {501, 41}, {502, 42}};
    EXPECT_EQ(wantActors, popped);
    EXPECT_EQ(1, actors[0].cleaned);
    EXPECT_EQ(0, actors[0].alive);

    std::vector<std::vector<int>> vehPops;
    std::int32_t out[5];
    while (PopNextVehCleanup(s, out)) vehPops.push_back(std::vector<int>(out, out + 5));
    // Crew come out before vehicles, each in slot order. Crew slot 0 has no handle but is still
    // reported, because its extra value 9 has to be released; crew slot 1 brings its blip 77 in
    // the last word. The vehicle row holds both handles and both blips.
    const std::vector<std::vector<int>> wantVehicles = {
        {0, 0, 0, 9, 0}, {0, 601, 0, 0, 77}, {700, 701, 81, 82, 0}};
    EXPECT_EQ(wantVehicles, vehPops);
    // The call that finds nothing left clears all five words.
    for (int v : out) EXPECT_EQ(0, v);

    std::int32_t spawn[14];
    now += 1000;
    EXPECT_EQ(0, PollSpawn(s, world, now, spawn));  // slot 3 waits, but the fight was stopped
    Configure(s, 10);
    AddActor({0, 0, 0});
    EXPECT_EQ(1, PollSpawn(s, world, now, spawn));
}

TEST_F(QueuesTest, BlipRequestsByGroup) {
    AddCrew(0, 1, 1);
    AddCrew(0, 1, 1);
    AddVehicle({0, 0, 0});
    RegisterCrew(s, 0, 610, 3);  // extra set: never asks for a blip
    RegisterCrew(s, 1, 611, 0);
    std::int32_t handle = -1;
    EXPECT_EQ(-1, PopNeedBlipForGroup(s, 9, &handle));
    EXPECT_EQ(0, handle);
    // Clearing this blip leaves slot 1 as the only actor of the group without one; slots 0 and 2
    // still hold 40 and 42.
    SetSlotBlip(s, 1, 0);
    EXPECT_EQ(1, PopNeedBlipForGroup(s, 1, &handle));
    EXPECT_EQ(501, handle);
    // Storing a blip ends the actor's request, so the next answer comes from the crew, whose slot
    // numbers start at 100000.
    SetSlotBlip(s, 1, 1);
    EXPECT_EQ(100001, PopNeedBlipForGroup(s, 1, &handle));
    EXPECT_EQ(611, handle);
    SetSlotBlip(s, 100001, 2);
    EXPECT_EQ(-1, PopNeedBlipForGroup(s, 1, &handle));
    ResetSpawner(s);
    EXPECT_EQ(-1, PopNeedBlipForGroup(s, 1, &handle));
}

}  // namespace
}  // namespace spawner_test
