// Configuration, slot definition with its clamps and spreading, registration, status.
#include <cmath>
#include <vector>

#include "spawner_fixture.h"

namespace spawner_test {
namespace {

// Checks the calls that fill and empty the spawner's record. Configure sets the limits, the add
// calls define slots and correct fields that are out of range, and the register calls later attach
// handles to those slots. A slot has to be added before it can be registered, since indexes beyond
// the defined ones are ignored. Counts and flags live in the shared state, so what a test expects
// depends on its earlier calls. The last test compares the crew lists kept per vehicle with a
// plain scan after each kind of change.
TEST_F(SpawnerTest, LimitsAreClamped) {
    struct Case { std::int32_t arg, maxAlive; };
    // The limit is held between 4 and 30, so 2 and -5 become 4 and 99 becomes 30.
    for (const Case c : {Case{2, 4}, Case{99, 30}, Case{4, 4}, Case{17, 17}, Case{-5, 4}}) {
        EXPECT_EQ(c.maxAlive, Configure(s, c.arg));
        EXPECT_EQ(c.maxAlive, s.spw.maxAlive);
        EXPECT_EQ(1, s.spw.configured);
        EXPECT_EQ(10, s.spw.maxVehAlive);
    }
    struct VehCase { std::int32_t arg, max; };
    // Vehicles are held between 1 and 10.
    for (const VehCase c : {VehCase{0, 1}, VehCase{-3, 1}, VehCase{50, 10}, VehCase{6, 6}}) {
        EXPECT_EQ(c.max, SetMaxVehAlive(s, c.arg));
    }
}

TEST_F(SpawnerTest, CrowdedSlotsSpreadOverTwoRings) {
    // All eight ask for the same point. The first keeps it, the next six go on an inner ring and
    // the eighth starts an outer one.
    for (int i = 0; i < 8; ++i) AddActor({10, 20, 5});
    ASSERT_EQ(8, s.spw.actorCount);
    EXPECT_FLOAT_EQ(10.0f, actors[0].pos.x);
    EXPECT_FLOAT_EQ(20.0f, actors[0].pos.y);
    for (int k = 1; k <= 6; ++k) {
        // Steps of 60 degrees: for k = 2 the slot lands at x = 10 + 0.95 * 0.5 = 10.475, and k = 6
        // is the last free place on this ring.
        const float a = static_cast<float>(k - 1) * 1.04719755f;
        EXPECT_NEAR(10.0f + 0.95f * std::cos(a), actors[k].pos.x, 1e-5f) << k;
        EXPECT_NEAR(20.0f + 0.95f * std::sin(a), actors[k].pos.y, 1e-5f) << k;
        EXPECT_FLOAT_EQ(5.0f, actors[k].pos.z);
    }
    // The outer ring has radius 1.65 and starts at 18 degrees, which puts this slot at about
    // (11.57, 20.51).
    EXPECT_NEAR(10.0f + 1.65f * std::cos(0.314159f), actors[7].pos.x, 1e-5f);
    EXPECT_NEAR(20.0f + 1.65f * std::sin(0.314159f), actors[7].pos.y, 1e-5f);
    // Far enough away (or 1.5 m above) is not crowded.
    AddActor({10, 20, 6.5f});
    EXPECT_FLOAT_EQ(10.0f, actors[8].pos.x);
    AddActor({20, 20, 5});
    EXPECT_FLOAT_EQ(20.0f, actors[9].pos.x);
}

TEST_F(SpawnerTest, ActorSlotDefaultsAndClamps) {
    // Model 0 becomes 7, health 24 becomes 100 and paramB -1 becomes 0. The tenth value is the
    // alert mode: it is 1 here, which drops the 9 that the next call, with mode 2, keeps.
    AddActorSlot(s, {0, 0, 0, 0, 0, 1, 24, -1, 1, 1, 9, 8, 3});
    // Model 280 is accepted as it is, while health 5000 is cut to 1000 and paramB 900 to 500.
    AddActorSlot(s, {9, 0, 0, 0, 280, 1, 5000, 900, 1, 2, 9, 8, 3});
    EXPECT_EQ(7, actors[0].model);
    EXPECT_EQ(100, actors[0].health);
    EXPECT_EQ(0, actors[0].paramB);
    EXPECT_EQ(0, actors[0].paramC);  // alert mode 1 drops paramC
    EXPECT_EQ(280, actors[1].model);
    EXPECT_EQ(1000, actors[1].health);
    EXPECT_EQ(500, actors[1].paramB);
    EXPECT_EQ(9, actors[1].paramC);
    EXPECT_EQ(1, actors[1].defined);
}

TEST_F(SpawnerTest, VehicleAndCrewBuffersAreClampedAndTablesBounded) {
    AddVehicle({0, 0, 0}, 0);
    EXPECT_EQ(411, s.spw.vehSlots[0].model);
    // Vehicle slot 200 is cut to 69, the last of 70. Other unusable fields fall back to defaults
    // such as seat 1 and model 102.
    const std::int32_t crew[10] = {200, 9, 0, 0, 0, 7, 0, -1, 5, 4};
    EXPECT_EQ(1, AddCrewSlot(s, crew));
    const CrewSlot& c = s.spw.crewSlots[0];
    EXPECT_EQ(69, c.vehSlot);
    EXPECT_EQ(0, c.role);
    EXPECT_EQ(1, c.seat);
    EXPECT_EQ(102, c.model);
    EXPECT_EQ(30, c.paramA);
    EXPECT_EQ(0, c.alertClass);

    // A null buffer adds nothing and returns the present count, just as a full table does further
    // down.
    EXPECT_EQ(1, AddVehSlot(s, nullptr));
    EXPECT_EQ(1, AddCrewSlot(s, nullptr));
    for (int i = 1; i < 70; ++i) AddVehicle({0, 0, 0});
    EXPECT_EQ(70, AddVehicle({0, 0, 0}));
    for (int i = 1; i < 140; ++i) AddCrew(0, 1);
    EXPECT_EQ(140, AddCrew(0, 1));
}

TEST_F(SpawnerTest, ActorListStopsAtTenThousand) {
    // Five units apart, so that the positions are not crowded while the list fills up.
    for (int i = 0; i < 10000; ++i) AddActor({static_cast<float>(i) * 5.0f, 0, 0});
    EXPECT_EQ(10000, AddActor({0, 100, 0}));
    EXPECT_EQ(10000, actors.Size());
}

TEST_F(SpawnerTest, RegisteringWithoutHandleCountsAsDeadReportedCleaned) {
    AddActor({0, 0, 0});
    AddActor({10, 0, 0});
    // Handle 0 means there is no ped: the slot counts as registered, so nothing waits for it, but
    // it skips the death and cleanup queues.
    RegisterPed(s, now, 0, 0, 0);
    EXPECT_EQ(1, actors[0].registered);
    EXPECT_EQ(0, actors[0].alive);
    EXPECT_EQ(1, actors[0].deathReported);
    EXPECT_EQ(1, actors[0].cleaned);
    std::int32_t handle = 7, blip = 7;
    EXPECT_EQ(0, PollDead(s, &handle, &blip));
    EXPECT_EQ(0, handle);

    RegisterPed(s, now, 1, 501, 9);
    RegisterPed(s, now, 1, 501, 9);  // again: still counted once
    EXPECT_EQ(2, s.spw.actorsRegistered);
    EXPECT_EQ(1, s.spw.actorsAlive);
    RegisterPed(s, now, 2, 502, 0);   // out of range
    RegisterPed(s, now, -1, 502, 0);
    EXPECT_EQ(2, s.spw.actorsRegistered);
}

TEST_F(SpawnerTest, RegisterVehicleAndCrewFlags) {
    AddVehicle({0, 0, 0});
    AddVehicle({20, 0, 0});
    AddCrew(0, 0);
    // Without a vehicle handle the slot is at once wrecked and cleaned, so no wreck cleanup will
    // be asked for. Without a driver handle the driver's death counts as reported.
    RegisterVeh(s, 0, 0, 0, 1, 3, 4);
    const VehSlot& gone = s.spw.vehSlots[0];
    EXPECT_EQ(1, gone.wrecked);
    EXPECT_EQ(1, gone.wreckCleaned);
    EXPECT_EQ(0, gone.alive);
    EXPECT_EQ(1, gone.driverDeathReported);
    EXPECT_EQ(1, gone.dismountNearPlayer);
    RegisterVeh(s, 1, 800, 801, 0, 0, 0);
    // Both vehicles count as registered, but only the one with a handle counts as alive.
    EXPECT_EQ(1, s.spw.vehsAlive);
    EXPECT_EQ(2, s.spw.vehsRegistered);
    RegisterVeh(s, 2, 900, 0, 0, 0, 0);  // beyond the defined slots
    EXPECT_EQ(2, s.spw.vehsRegistered);
    RegisterCrew(s, 0, 0, 5);
    EXPECT_EQ(1, s.spw.crewSlots[0].cleaned);
    EXPECT_EQ(5, s.spw.crewSlots[0].extra);
    // Only crew slot 0 is defined, so this call is ignored and the count stays at 1.
    RegisterCrew(s, 1, 600, 0);
    EXPECT_EQ(1, s.spw.crewsRegistered);
}

TEST_F(SpawnerTest, SlotBlipsAddressActorsAndCrew) {
    AddActor({0, 0, 0});
    for (int i = 0; i < 3; ++i) AddCrew(0, 1);
    SetSlotBlip(s, 0, 11);
    // Numbers from 100000 address the crew, so this is crew slot 2; smaller ones address actors.
    SetSlotBlip(s, 100002, 12);
    SetSlotBlip(s, 100003, 13);  // only three crew slots
    SetSlotBlip(s, 1, 14);
    SetSlotBlip(s, -1, 15);
    EXPECT_EQ(11, actors[0].blip);
    EXPECT_EQ(12, s.spw.crewSlots[2].blip);
    EXPECT_EQ(0, s.spw.crewSlots[3].blip);
    EXPECT_EQ(0, s.spw.crewSlots[0].blip);
}

TEST_F(SpawnerTest, PendingForGroup) {
    EXPECT_EQ(0, HasPendingForGroup(s, 1));  // not configured
    Configure(s, 8);
    AddActor({0, 0, 0}, 1);
    AddCrew(0, 1, 2);
    EXPECT_EQ(1, HasPendingForGroup(s, 1));
    EXPECT_EQ(1, HasPendingForGroup(s, 2));
    EXPECT_EQ(0, HasPendingForGroup(s, 3));
    // The slot is now registered, even though it has no ped, so group 1 has nothing left to wait
    // for.
    RegisterPed(s, now, 0, 0, 0);
    EXPECT_EQ(0, HasPendingForGroup(s, 1));
    // Group 28 also waits for driverless planned vehicles and living drivers.
    AddVehicle({0, 0, 0});
    EXPECT_EQ(1, HasPendingForGroup(s, 28));
    // Role 0 supplies the missing driver. This crew slot belongs to group 5, so group 28 no longer
    // waits for the vehicle.
    AddCrew(0, 0, 5);
    EXPECT_EQ(0, HasPendingForGroup(s, 28));
    // Registering the vehicle with driver handle 801 makes group 28 wait again, now for a living
    // driver.
    RegisterVeh(s, 0, 800, 801, 0, 0, 0);
    EXPECT_EQ(1, HasPendingForGroup(s, 28));
    EXPECT_EQ(0, HasPendingForGroup(s, 27));
}

TEST_F(SpawnerTest, ResetClearsEverything) {
    Configure(s, 20);
    AddActor({0, 0, 0});
    AddVehicle({0, 0, 0});
    AddCrew(0, 1);
    UpdatePlayer(s, now, 1, 2, 3, 1);
    // The preview is kept outside the spawner record, so the reset has to clear it as well.
    preview.slot.active = 1;
    ResetSpawner(s);
    EXPECT_EQ(0, s.spw.configured);
    EXPECT_EQ(0, s.spw.actorCount);
    EXPECT_EQ(0, actors.Size());
    EXPECT_EQ(0, s.spw.vehCount);
    EXPECT_EQ(0, s.spw.crewCount);
    EXPECT_EQ(0, s.spw.vehSlots[0].defined);
    EXPECT_EQ(0, s.spw.playerKnown);
    EXPECT_EQ(0, preview.slot.active);
    // A reset goes back to the default of 16, not to the 20 configured above.
    EXPECT_EQ(16, s.spw.maxAlive);
    EXPECT_EQ(10, s.spw.maxVehAlive);
    EXPECT_EQ(0, GetStatus(s));
}

TEST_F(SpawnerTest, GameLoadResetsOnlyWhenSomethingIsSetUp) {
    EXPECT_FALSE(ResetOnGameLoad(s));
    // The 5 serves as a marker: a reset would put 16 back.
    s.spw.maxAlive = 5;  // an untouched spawner keeps what it has
    EXPECT_FALSE(ResetOnGameLoad(s));
    EXPECT_EQ(5, s.spw.maxAlive);
    // One defined crew slot is enough to count as set up, even without Configure.
    AddCrew(0, 1);
    EXPECT_TRUE(ResetOnGameLoad(s));
    EXPECT_EQ(0, s.spw.crewCount);
    EXPECT_EQ(16, s.spw.maxAlive);
}

// The crew lists kept with the record always hold exactly the crew slots a scan finds for each
// vehicle slot, in slot order: after adds to scattered and clamped vehicle slots, a full table and
// resets.
TEST_F(SpawnerTest, CrewListsMatchAScanOfTheCrewSlots) {
    auto expectLists = [&](const char* step) {
        // Every vehicle slot is checked, including those without crew, so a crew slot linked to
        // the wrong vehicle shows up too.
        for (std::int32_t v = 0; v < kMaxVehSlots; ++v) {
            std::vector<std::int32_t> scanned, listed;
            for (std::int32_t i = 0; i < s.spw.crewCount; ++i) {
                if (s.spw.crewSlots[i].defined && s.spw.crewSlots[i].vehSlot == v) scanned.push_back(i);
            }
            ForEachCrewOf(s.spw, v, [&](std::int32_t i, const CrewSlot& c) {
                // The callback must receive the slot in the table itself, not a copy.
                EXPECT_EQ(&s.spw.crewSlots[i], &c);
                listed.push_back(i);
            });
            // Inside a lambda a failed ASSERT leaves only the lambda, so the later steps still
            // run.
            ASSERT_EQ(scanned, listed) << step << ", vehicle slot " << v;
        }
    };
    // Slot 3 appears three times and must list crew slots 0, 2 and 6 in that order. Vehicle slot
    // 200 is clamped to 69 and so shares a list with the real 69.
    const std::int32_t vehicles[] = {3, 0, 3, 69, -5, 200, 3, 12, 0};
    for (std::int32_t v : vehicles) AddCrew(v, 1);
    expectLists("scattered");
    // Nine crew slots are taken already, so of these 145 adds the last 14 are refused and must not
    // alter a list. The remainder can reach 89, so clamped vehicle slots occur here too.
    for (std::int32_t i = 0; i < kMaxCrewSlots + 5; ++i) AddCrew((i * 7) % 90, 4);
    EXPECT_EQ(kMaxCrewSlots, s.spw.crewCount);
    expectLists("full");
    ResetSpawner(s);
    expectLists("reset");
    // Links left over from before the reset would show up here as extra entries or a wrong order.
    AddCrew(5, 0);
    AddCrew(5, 4);
    expectLists("after the reset");
    EXPECT_TRUE(ResetOnGameLoad(s));
    expectLists("game load");
}

}  // namespace
}  // namespace spawner_test
