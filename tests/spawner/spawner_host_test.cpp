// The spawner on the real fieldkit.asi in the host simulator: its redirections, a scripted fight
// driven through the exports and the host's frames, turret placement written into the host, the
// cover veto and hostile arguments.
#include <cmath>
#include <map>
#include <vector>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/ped_state.h"
#include "common/host/pedlink.h"
#include "common/host/sites.h"
#include "common/patch.h"
#include "hostsim/fixture.h"
#include "hostsim/layout.h"
#include "hostsim/spawner.h"
#include "hostsim/world_state.h"
#include "spawner_host_fixture.h"

namespace {

using hostsim::Addr;
using spawner_host::SpawnerApi;
using CoverFn = int(__cdecl*)(void*, const void*, unsigned);

constexpr Addr kCoverStart = host::sites::kCoverSearchRangeStart;
constexpr Addr kCoverEnd = host::sites::kCoverSearchRangeEnd;

using spawner_host::AsFloat;
using spawner_host::Cell;

class SpawnerHostTest : public spawner_host::SpawnerHostFixture {
protected:
    // Creates what a spawn answer asks for, as the mission script would.
    int CreatePed(const std::int32_t* answer, float health = 100.0f) {
        // Cells 0 to 2 hold the position as packed floats and cell 4 the model; the health comes
        // from the parameter, not from the answer.
        void* ped = hostsim::SpawnPed(answer[4], {AsFloat(answer[0]), AsFloat(answer[1]), AsFloat(answer[2])}, health);
        return hostsim::ScriptHandleOf(ped);
    }
    // Looks before indexing, because operator[] would insert a null entry for an unknown handle.
    // Only peds made by NewPed are found here; CreatePed does not record its peds.
    void* PedOf(int handle) { return handles.count(handle) ? handles[handle] : nullptr; }
    int NewPed(host::RwV3d at, float health = 100.0f) {
        void* ped = hostsim::SpawnPed(7, at, health);
        const int h = hostsim::ScriptHandleOf(ped);
        handles[h] = ped;
        return h;
    }

    std::map<int, void*> handles;
};

TEST_F(SpawnerHostTest, RedirectsTheGameProcessAndCoverSitesUpTo32AndRestoresThem) {
    const Addr worldCall = hostsim::layout::kWorldProcessCallInGameProcess;
    // The margins of 0x100 bytes before and 0x10 after the range take in the neighbouring bytes
    // too, so a stray write close to the range would show up after unloading.
    const auto coverBefore = hostsim::Snapshot(kCoverStart - 0x100, kCoverEnd + 0x10);
    // Five bytes are one x86 near call: the opcode and its 32-bit displacement.
    const auto gameBefore = hostsim::Snapshot(worldCall, worldCall + 5);
    Load();
    const Addr hook = hostsim::CallTargetAt(worldCall);
    EXPECT_NE(host::sites::kWorldProcess, hook);
    // The scan found the call in the game process body, so the fallback site (which corpse
    // handling takes) does not lead to the spawner's hook.
    EXPECT_NE(hook, hostsim::CallTargetAt(host::sites::kGameProcessCall));
    const Addr coverHook = hostsim::CallTargetAt(hostsim::CoverSite(0));
    EXPECT_NE(host::sites::kCoverSearch, coverHook);
    // The range holds more than 32 cover calls. Sites 0 to 31 share one hook, while 32 and 33 keep
    // the host's own target, as do the two sites just outside the range.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(coverHook, hostsim::CallTargetAt(hostsim::CoverSite(i))) << i;
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(32)));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(33)));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::kCoverSiteBeforeRange));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::kCoverSiteAtRangeEnd));

    hostsim::RunGameProcess();
    EXPECT_EQ(1, hostsim::Rec().Calls("WorldProcess"));  // the host still runs under the hook

    plugin->Unload();
    EXPECT_EQ(coverBefore, hostsim::Snapshot(kCoverStart - 0x100, kCoverEnd + 0x10))
        << hostsim::DescribeDifferences(coverBefore, kCoverStart - 0x100);
    EXPECT_EQ(gameBefore, hostsim::Snapshot(worldCall, worldCall + 5));
}

// Only the address of this function matters to the test, which compares it with the call target
// after unloading.
int __cdecl ForeignCover(void*, const void*, unsigned) { return 99; }

TEST_F(SpawnerHostTest, CoverSiteTakenOverByAnotherPluginIsLeftToIt) {
    Load();
    // Site 5 lies among the redirected ones, so unloading has to look at each site by itself: 4
    // and 6 go back to the host's function, while 5 no longer leads to the spawner and stays as it
    // is. Restoring it blindly would cut the other plug-in off.
    ASSERT_NE(nullptr, fk::PatchCall(hostsim::CoverSite(5), reinterpret_cast<void*>(&ForeignCover)));
    plugin->Unload();
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignCover), hostsim::CallTargetAt(hostsim::CoverSite(5)));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(4)));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(6)));
}

TEST_F(SpawnerHostTest, MissionPedsFindNoCover) {
    Load();
    void* mission = hostsim::SpawnPed();
    void* passerby = hostsim::SpawnPed();
    // The creator value decides the veto: a ped marked 2 gets 0 without the host's search being
    // run, and one marked 1 passes through to it.
    host::Field<std::uint8_t>(mission, host::pedlink::kCreatedBy) = 2;
    host::Field<std::uint8_t>(passerby, host::pedlink::kCreatedBy) = 1;
    const int flags = 3;
    EXPECT_EQ(0, hostsim::RunSite<CoverFn>(hostsim::CoverSite(0), mission, &flags, 4u));
    EXPECT_EQ(0, hostsim::Rec().Calls("FindCover"));
    EXPECT_EQ(hostsim::kCoverFound, hostsim::RunSite<CoverFn>(hostsim::CoverSite(31), passerby, &flags, 4u));
    EXPECT_EQ(hostsim::kCoverFound, hostsim::RunSite<CoverFn>(hostsim::CoverSite(1), nullptr, &flags, 4u));
    // The two calls are the passer-by's and the one with a null ped, which the hook must hand on
    // without reading a creator from it.
    EXPECT_EQ(2, hostsim::Rec().Calls("FindCover"));
}

TEST_F(SpawnerHostTest, AScriptedFightFromConfigurationToTheEnd) {
    Load();
    hostsim::SetGameTime(100000);
    // The asked limit of 2 is raised to 4, and the limit in force is returned.
    EXPECT_EQ(4, api.configure(2));
    // Five soldiers are one more than the limit allows, so slot 4 has to wait for a death.
    for (int i = 0; i < 5; ++i) api.addSlot(i * 20.0f, 50, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    const std::int32_t veh[7] = {Cell(0), Cell(-60), Cell(0), Cell(0), 470, 1, 28};
    EXPECT_EQ(1, api.addVehSlotBuf(veh));
    const std::int32_t driver[10] = {0, 0, Cell(0), Cell(0), Cell(0), 0, 0, 0, 0, 28};
    const std::int32_t gunner[10] = {0, 4, Cell(0), Cell(-1), Cell(1), 2, 0, 0, 0, 28};
    api.addCrewSlotBuf(driver);
    EXPECT_EQ(2, api.addCrewSlotBuf(gunner));
    EXPECT_EQ(1, api.getStatus());

    // Foot soldiers in slot order, four alive at most, 150 ms apart.
    std::vector<int> order;
    std::vector<int> footHandles;
    std::int32_t out[14];
    // With frames of 100 ms and a wait of 150 ms, the first, third, fifth and seventh frames get
    // an answer. The remaining 13 frames show that the limit, not the clock, holds the fifth
    // soldier back.
    for (int frame = 0; frame < 20; ++frame) {
        hostsim::RunFrame(100);
        if (api.pollSpawn(out)) {
            order.push_back(out[13]);
            const int h = CreatePed(out);
            footHandles.push_back(h);
            // The blip number carries the slot, so the 1001 reported with the death below can be
            // traced to slot 1.
            api.registerPed(out[13], h, 1000 + out[13]);
        }
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), order);

    // The vehicle, then its crew.
    std::int32_t vout[9];
    ASSERT_EQ(1, api.pollVehSpawn(vout));
    EXPECT_EQ(470, vout[4]);
    EXPECT_EQ(1, vout[7]);
    void* vehicle = hostsim::SpawnVehicle(470, {0, -60, 0});
    const int vehHandle = hostsim::ScriptHandleOf(vehicle);
    // The driver handle is 0 because this vehicle's driver comes from a crew slot.
    api.registerVeh(vout[8], vehHandle, 0, 0, 501, 502);
    std::int32_t cout[11];
    std::vector<int> crewHandles;
    for (int i = 0; i < 2; ++i) {
        // No frame runs between the two polls: registering a crew member is enough for the next
        // one to be offered.
        ASSERT_EQ(1, api.pollCrewSpawn(cout));
        EXPECT_EQ(vehHandle, cout[0]);
        EXPECT_EQ(i, cout[10]);
        crewHandles.push_back(hostsim::ScriptHandleOf(hostsim::SpawnPed(102, {0, -60, 0})));
        api.registerCrew(cout[10], crewHandles.back(), 0);
    }
    EXPECT_EQ(0, api.pollCrewSpawn(cout));

    // The second soldier dies: reported once, the fifth may come.
    void* second = nullptr;
    // CreatePed gave back only a handle, so the ped itself has to be found among the living ones.
    for (void* p : hostsim::LivePeds()) {
        if (hostsim::ScriptHandleOf(p) == footHandles[1]) second = p;
    }
    ASSERT_NE(nullptr, second);
    host::ped::Health(second) = 0;
    hostsim::RunFrame(200);  // past the 150 ms since the vehicle's spawn answer
    std::int32_t handle = 0, blip = 0;
    ASSERT_EQ(1, api.pollDead(&handle, &blip));
    EXPECT_EQ(footHandles[1], handle);
    EXPECT_EQ(1001, blip);
    EXPECT_EQ(0, api.pollDead(&handle, &blip));
    ASSERT_EQ(1, api.pollSpawn(out));
    EXPECT_EQ(4, out[13]);
    api.registerPed(4, CreatePed(out), 0);

    // The player comes near the first soldier: one alert.
    api.updatePlayer(0, 40, 0, 0);
    hostsim::RunFrame(100);
    std::int32_t alert[2];
    ASSERT_EQ(1, api.pollAlert(alert));
    EXPECT_EQ(footHandles[0], alert[0]);
    EXPECT_EQ(0, api.pollAlert(alert));

    // The vehicle is wrecked: its gunner is told to leave the turret once.
    host::vehicle::Health(vehicle) = 250.0f;
    hostsim::RunFrame(100);
    // Health 250 already counts as wrecked. Only the gunner, the crew member with role 4, is
    // reported; the driver is not.
    ASSERT_EQ(1, api.pollTurretDetach(&handle));
    EXPECT_EQ(crewHandles[1], handle);
    hostsim::RunFrame(100);
    EXPECT_EQ(0, api.pollTurretDetach(&handle));

    // The dead soldier is handed over for removal after 8 s, once.
    EXPECT_EQ(0, api.pollCleanup(&handle));
    for (int i = 0; i < 80; ++i) hostsim::RunFrame(100);
    ASSERT_EQ(1, api.pollCleanup(&handle));
    EXPECT_EQ(footHandles[1], handle);
    EXPECT_EQ(0, api.pollCleanup(&handle));
    EXPECT_EQ(1, api.hasPendingForGroup(1));

    // End of the mission: everything left comes out in order, then nothing spawns.
    std::vector<int> popped;
    while (api.popNextCleanup(&handle, &blip)) popped.push_back(handle);
    // Five soldiers were registered, but slot 1 was already handed over by pollCleanup, so slots
    // 0, 2, 3 and 4 are left.
    EXPECT_EQ(4u, popped.size());
    EXPECT_EQ(footHandles[0], popped.front());
    // Cell 0 holds a crew handle, or 0 when the entry is a vehicle, whose handle is then in cell
    // 1. The crew comes out before its vehicle.
    std::int32_t vpop[5];
    std::vector<int> vehPopped;
    while (api.popNextVehCleanup(vpop)) vehPopped.push_back(vpop[0] != 0 ? vpop[0] : vpop[1]);
    EXPECT_EQ((std::vector<int>{crewHandles[0], crewHandles[1], vehHandle}), vehPopped);
    EXPECT_EQ(0, api.getStatus());
    // Popping has ended the fight, and a new slot alone does not start it again: the poll after a
    // full second still answers 0.
    api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    hostsim::RunFrame(1000);
    EXPECT_EQ(0, api.pollSpawn(out));

    api.reset();
    EXPECT_EQ(0, api.hasPendingForGroup(1));
    EXPECT_EQ(0, api.popNextCleanup(&handle, &blip));
    EXPECT_EQ(0, api.popNextVehCleanup(vpop));
}

TEST_F(SpawnerHostTest, DismountNearThePlayer) {
    Load();
    hostsim::SetGameTime(5000);
    api.configure(8);
    const std::int32_t veh[7] = {Cell(0), Cell(0), Cell(0), Cell(0), 470, 0, 28};
    api.addVehSlotBuf(veh);
    const std::int32_t rider[10] = {0, 1, Cell(0), Cell(0), Cell(0), 1, 0, 0, 1, 28};
    api.addCrewSlotBuf(rider);
    void* vehicle = hostsim::SpawnVehicle(470, {0, 0, 0});
    const int vh = hostsim::ScriptHandleOf(vehicle);
    // This driver is handed over with the vehicle itself and has no crew slot, unlike the rider,
    // so the test covers both ways a ped can come to be aboard.
    const int driver = NewPed({0, 0, 0});
    const int riderHandle = NewPed({0, 0, 0});
    api.registerVeh(0, vh, driver, 1, 0, 0);
    api.registerCrew(0, riderHandle, 0);
    api.updatePlayer(25.1f, 0, 0, 0);
    hostsim::RunFrame();
    std::int32_t out[3];
    EXPECT_EQ(0, api.pollVehDismount(out));
    // Only the vehicle moves, which shows that the distance to the player is taken from it and not
    // from its riders. 25.1 m was too far and 24.9 m is near enough.
    hostsim::SetPosition(vehicle, {0.2f, 0, 0});  // 24.9 m
    hostsim::RunFrame();
    ASSERT_EQ(1, api.pollVehDismount(out));
    EXPECT_EQ(vh, out[0]);
    EXPECT_EQ(driver, out[1]);
    EXPECT_EQ(1, out[2]);
    ASSERT_EQ(1, api.pollVehDismount(out));
    // The vehicle handle comes only with the driver's entry; the rider's entry has 0 in its place.
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(riderHandle, out[1]);
    EXPECT_EQ(1, out[2]);  // alert class 1 (< 2)
}

TEST_F(SpawnerHostTest, TurretPlacementIsWrittenIntoTheHost) {
    Load();
    hostsim::SetGameTime(5000);
    void* vehicle = hostsim::SpawnVehicle(470, {10, 0, 0});
    // Vehicle turned 90 degrees: forward (-1, 0, 0), right (0, 1, 0).
    auto* vm = static_cast<float*>(host::entity::Matrix(vehicle));
    // Cells 0 to 2 are the right vector and 4 to 6 the forward one.
    vm[0] = 0; vm[1] = 1; vm[2] = 0;
    vm[4] = -1; vm[5] = 0; vm[6] = 0;
    const int vh = hostsim::ScriptHandleOf(vehicle);
    const int ph = NewPed({10, 0, 1});
    void* ped = PedOf(ph);
    host::Field<void*>(ped, host::pedlink::kAttachedTo) = vehicle;

    api.configure(8);
    // Three offsets in the vehicle's own axes, then three angles in degrees, of which only the
    // last is used here.
    const float buf[6] = {0.5f, -1.0f, 1.5f, 0, 0, 90.0f};
    api.setTurretTransform(ph, vh, buf);
    const host::RwV3d offset = host::pedlink::AttachOffset(ped);
    EXPECT_FLOAT_EQ(0.5f, offset.x);
    EXPECT_FLOAT_EQ(-1.0f, offset.y);
    EXPECT_FLOAT_EQ(1.5f, offset.z);
    // The vehicle's 90 degrees and the turret's 90 add up to 180. Pi and minus pi are the same
    // heading, hence the absolute value.
    EXPECT_NEAR(3.14159265f, std::fabs(host::Field<float>(ped, host::ped::kCurrentHeading)), 1e-5f);
    EXPECT_EQ(host::Field<float>(ped, host::ped::kCurrentHeading), host::Field<float>(ped, host::ped::kTargetHeading));
    auto* pm = static_cast<float*>(host::entity::Matrix(ped));
    const float want[12] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0};
    // Turned by 180 degrees, right becomes (-1, 0, 0) and forward (0, -1, 0), while up stays.
    // Cells 3, 7 and 11 belong to none of the three vectors and are left out.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(want[i], pm[i], 1e-6f) << i;
    // No frame has run yet, so the single call of each update shows that the export places the
    // gunner at once.
    EXPECT_EQ(1, hostsim::Rec().Calls("UpdateRwMatrix"));
    EXPECT_EQ(1, hostsim::Rec().Calls("UpdateRwFrame"));

    // Stored: every frame puts it back, except while the gunner is busy; detached ends it.
    pm[0] = 5;
    hostsim::RunFrame();
    EXPECT_NEAR(-1.0f, pm[0], 1e-6f);
    // The 5 written into the matrix is a marker: it survives a frame only if the spawner did not
    // write the placement again.
    host::Field<std::uint8_t>(ped, host::pedlink::kTurretBusyFlagsA) = 1;
    pm[0] = 5;
    hostsim::RunFrame();
    EXPECT_EQ(5.0f, pm[0]);
    host::Field<std::uint8_t>(ped, host::pedlink::kTurretBusyFlagsA) = 0;
    // One frame without attachment makes the spawner forget the placement. Attaching the ped to
    // the same vehicle again does not bring it back, so the marker is still there at the end.
    host::Field<void*>(ped, host::pedlink::kAttachedTo) = nullptr;
    hostsim::RunFrame();
    host::Field<void*>(ped, host::pedlink::kAttachedTo) = vehicle;
    hostsim::RunFrame();
    EXPECT_EQ(5.0f, pm[0]);
}

TEST_F(SpawnerHostTest, PreviewHoldsFor250MsWhileNotConfigured) {
    Load();
    hostsim::SetGameTime(5000);
    void* vehicle = hostsim::SpawnVehicle(470, {0, 0, 0});
    const int ph = NewPed({0, 0, 1});
    api.setTurretPreview(ph, hostsim::ScriptHandleOf(vehicle), 0.1f, 0.2f, 0.3f, 0);
    // The preview works without configure and is applied by the call itself, before a frame has
    // run.
    EXPECT_FLOAT_EQ(0.2f, host::pedlink::AttachOffset(PedOf(ph)).y);
    host::pedlink::AttachOffset(PedOf(ph)).y = 9;
    // The limit is inclusive: at exactly 250 ms the offset is still put back, and one millisecond
    // later the 9 stays.
    hostsim::RunFrame(250);
    EXPECT_FLOAT_EQ(0.2f, host::pedlink::AttachOffset(PedOf(ph)).y);
    host::pedlink::AttachOffset(PedOf(ph)).y = 9;
    hostsim::RunFrame(1);
    EXPECT_FLOAT_EQ(9.0f, host::pedlink::AttachOffset(PedOf(ph)).y);
}

TEST_F(SpawnerHostTest, PauseSkipsAndGameLoadResets) {
    Load();
    hostsim::SetGameTime(5000);
    api.configure(8);
    api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    const int h = NewPed({0, 0, 0});
    api.registerPed(0, h, 0);
    host::ped::Health(PedOf(h)) = 0;
    hostsim::SetPaused(true);
    // A paused frame does not look at the soldiers, so the death goes unreported until the first
    // frame after the pause.
    hostsim::RunFrame();
    std::int32_t handle, blip;
    EXPECT_EQ(0, api.pollDead(&handle, &blip));
    hostsim::SetPaused(false);
    hostsim::RunFrame();
    EXPECT_EQ(1, api.pollDead(&handle, &blip));
    EXPECT_EQ(2, api.getStatus());  // its only soldier is dead: finished
    // While the host flags a starting game, a frame resets the spawner: the status falls from 2 to
    // 0 and the dead soldier is no longer there to pop.
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 1);
    hostsim::RunFrame();
    EXPECT_EQ(0, api.getStatus());
    EXPECT_EQ(0, api.popNextCleanup(&handle, &blip));
}

TEST_F(SpawnerHostTest, PoolsRunningLowHoldSpawnsAndSpeedCleanupsUp) {
    Load();
    hostsim::SetGameTime(5000);
    api.configure(8);
    api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    api.addSlot(9, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    hostsim::SetPoolUsage(4, hostsim::kPool4Slots - 13);  // 13 free in pool 4
    std::int32_t out[14];
    EXPECT_EQ(0, api.pollSpawn(out));
    // One more free place, 14 instead of 13, lets the soldier through. No frame runs in between,
    // so the poll itself reads the pool counts.
    hostsim::SetPoolUsage(4, hostsim::kPool4Slots - 14);
    ASSERT_EQ(1, api.pollSpawn(out));
    const int h = NewPed({0, 0, 0});
    api.registerPed(out[13], h, 0);
    host::ped::Health(PedOf(h)) = 0;
    hostsim::RunFrame();
    std::int32_t handle, blip;
    ASSERT_EQ(1, api.pollDead(&handle, &blip));
    // With 14 free the pool is still below 32, so the body is released after 1500 ms instead of
    // the usual 8000.
    hostsim::RunFrame(1500);
    EXPECT_EQ(1, api.pollCleanup(&handle));  // pool 4 below 32 free: 1500 ms
    EXPECT_EQ(h, handle);
}

TEST_F(SpawnerHostTest, HostileArgumentsChangeNothing) {
    Load();
    hostsim::SetGameTime(5000);
    api.configure(8);
    api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    const std::int32_t veh[7] = {Cell(0), Cell(0), Cell(0), Cell(0), 470, 0, 28};
    api.addVehSlotBuf(veh);
    // Not null, but inside the lowest page, which Windows never maps, so a check for null alone
    // would not catch it.
    std::int32_t* const tiny = reinterpret_cast<std::int32_t*>(8);
    // The answer is still 1, the number of vehicle slots, so nothing was added.
    EXPECT_EQ(1, api.addVehSlotBuf(nullptr));
    EXPECT_EQ(1, api.addVehSlotBuf(tiny));
    EXPECT_EQ(0, api.addCrewSlotBuf(tiny));
    // With one soldier slot and one vehicle slot, index 1 is the first past the end; the others
    // are far outside on both sides.
    for (int slot : {-1, 1, 100000, 0x7FFFFFFF, -100000}) {
        api.registerPed(slot, 0x12345, 1);
        api.registerVeh(slot, 0x12345, 1, 1, 1, 1);
        api.registerCrew(slot, 0x12345, 1);
        api.setSlotBlip(slot, 5);
    }
    api.setSlotBlip(100000 + 140, 5);
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value
    // cannot be spelled as a plain int literal.
    api.setSlotBlip(-2147483647 - 1, 5);
    // Handles that name nothing: no turret, no crash; an actor with such a handle dies.
    const float buf[6] = {0, 0, 0, 0, 0, 0};
    const float bad[6] = {0, NAN, 0, 0, 0, 0};
    api.setTurretTransform(0x7777, 0x8888, buf);
    api.setTurretTransform(0x7777, 0x8888, reinterpret_cast<const float*>(4));
    api.setTurretTransform(0x7777, 0x8888, bad);
    api.setTurretPreview(-1, -1, NAN, INFINITY, 0, 0);
    // This time the slot is valid and only the handle is not. The next frame finds no ped behind
    // it and reports the soldier dead.
    api.registerPed(0, 0x7777, 0);
    hostsim::RunFrame();
    std::int32_t handle = 0, blip = 0;
    ASSERT_EQ(1, api.pollDead(&handle, &blip));
    EXPECT_EQ(0x7777, handle);
    // The list works because these nine exports share one signature. Those with a second argument
    // are checked one by one below.
    for (auto poll : {api.pollSpawn, api.pollVehSpawn, api.pollCrewSpawn, api.pollAlert, api.pollVehDismount,
                      api.pollTurretDetach, api.pollCleanup, api.pollVehWreckCleanup, api.popNextVehCleanup}) {
        EXPECT_EQ(0, poll(nullptr));
        EXPECT_EQ(0, poll(tiny));
    }
    EXPECT_EQ(0, api.pollDead(nullptr, &blip));
    EXPECT_EQ(0, api.pollDead(&handle, tiny));
    EXPECT_EQ(0, api.popNextCleanup(tiny, &blip));
    EXPECT_EQ(-1, api.popNeedBlipForGroup(1, tiny));
    EXPECT_EQ(1, api.getStatus());  // the fight is still on: pops with bad buffers stop nothing
    EXPECT_EQ(0, api.hasPendingForGroup(-5));
    std::int32_t vout[9];
    // The earlier polls with bad buffers did not use the vehicle slot up.
    EXPECT_EQ(1, api.pollVehSpawn(vout));  // the vehicle slot is still there, once
    EXPECT_EQ(0, vout[8]);
}

TEST_F(SpawnerHostTest, FailedVersionGateInstallsNothing) {
    // Has to come before Load, since the version is checked while the plug-in loads.
    hostsim::SetVersionWords(1, 2);
    const auto before = hostsim::Snapshot(kCoverStart, kCoverEnd);
    const Addr worldCall = hostsim::layout::kWorldProcessCallInGameProcess;
    // Loading still succeeds and every export is found. The host's code stays unpatched, and the
    // exports polled below answer 0.
    Load();
    EXPECT_EQ(host::sites::kWorldProcess, hostsim::CallTargetAt(worldCall));
    EXPECT_EQ(before, hostsim::Snapshot(kCoverStart, kCoverEnd));
    EXPECT_EQ(0, api.getStatus());
    std::int32_t out[14];
    EXPECT_EQ(0, api.pollSpawn(out));
}

}  // namespace
