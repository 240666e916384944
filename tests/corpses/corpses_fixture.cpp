/*
 * Runs tests against the real plug-in inside a simulated host. Set-up starts the host, then,
 * unless a test defers it, loads the plug-in and binds its exports by name into one table of
 * function pointers that the tests call directly. The frame helpers set the host's time step
 * before they run a frame, because the frame uses the step in force. Tear-down drops the plug-in
 * while the host still stands. The free functions read an entity's matrix and flags straight from
 * host memory.
 */
#include "corpses_fixture.h"

#include "common/host/entity.h"
#include "common/host/memory.h"

namespace corpses_test {

void CorpseTest::SetUp() {
    HostTest::SetUp();
    hostsim::SetTimeStep(2.5f);
    if (loadInSetUp) Load();
}

void CorpseTest::TearDown() {
    plugin.reset();
    HostTest::TearDown();
}

void CorpseTest::Load() {
    plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    ASSERT_TRUE(plugin->Loaded());
    // The field's own type gives the look-up its signature. ASSERT returns only from this lambda,
    // so a missing export fails the test but the remaining look-ups still run.
    auto get = [&](auto& fn, const char* name) {
        fn = plugin->Get<std::remove_reference_t<decltype(fn)>>(name);
        ASSERT_NE(nullptr, reinterpret_cast<void*>(fn)) << name;
    };
    get(rored.setCarrySync, "RoredSetCarrySync");
    get(rored.lockCarryControls, "RoredLockCarryControls");
    get(rored.goalState, "RoredGoalState");
    get(rored.reset, "RoredReset");
    get(rored.tickPhysics, "RoredTickPhysics");
    get(rored.isOpenBed, "RoredIsOpenBed");
    get(rored.getCarCapacity, "RoredGetCarCapacity");
    get(rored.getRearPoint, "RoredGetRearPoint");
    get(rored.getTrunkCount, "RoredGetTrunkCount");
    get(rored.addTrunkCorpse, "RoredAddTrunkCorpse");
    get(rored.removeTrunkCorpse, "RoredRemoveTrunkCorpse");
    get(rored.getActorTrunkVeh, "RoredGetActorTrunkVeh");
    get(rored.getTrunkLastActor, "RoredGetTrunkLastActor");
    get(rored.getTrunkActorAt, "RoredGetTrunkActorAt");
    get(rored.renameTrunkCorpse, "RoredRenameTrunkCorpse");
    get(rored.formatTrunkInventory, "RoredFormatTrunkInventory");
    get(rored.formatTrunkInventoryEx, "RoredFormatTrunkInventoryEx");
    get(rored.launchThrow, "RoredLaunchThrow");
    get(rored.pollThrowLanded, "RoredPollThrowLanded");
    get(rored.isEntityInWater, "RoredIsEntityInWater");
    get(rored.canPlayerReach, "RoredCanPlayerReach");
    get(rored.canGuardSeeCorpse, "RoredCanGuardSeeCorpse");
    get(rored.updateSuspicion, "RoredUpdateSuspicion");
    get(rored.startBurn, "RoredStartBurn");
    get(rored.tickBurnHeat, "RoredTickBurnHeat");
}

void CorpseTest::Unload() {
    if (plugin) plugin->Unload();
}

void CorpseTest::Frame(unsigned ms) {
    // One step unit is 20 ms, so the default 50 ms gives 2.5, the value set in SetUp.
    hostsim::SetTimeStep(static_cast<float>(ms) / 20.0f);
    hostsim::RunFrame(ms);
}

void CorpseTest::Frames(int count, unsigned ms) {
    for (int i = 0; i < count; ++i) Frame(ms);
}

void CorpseTest::SixteenthFrame() {
    // 3.125 units are 62.5 ms, but RunFrame gets whole milliseconds; Frame(62) would set 3.1 and
    // miss the exact sixteenth.
    hostsim::SetTimeStep(3.125f);
    hostsim::RunFrame(62);
}

host::RwV3d ForwardOf(const void* entity) {
    return host::Field<host::RwV3d>(host::entity::Matrix(entity), host::entity::kMatrixForward);
}

host::RwV3d UpOf(const void* entity) {
    return host::Field<host::RwV3d>(host::entity::Matrix(entity), host::entity::kMatrixUp);
}

bool IsEntityVisible(const void* entity) { return (host::Field<std::uint8_t>(entity, host::entity::kFlags) & 0x80) != 0; }

}  // namespace corpses_test
