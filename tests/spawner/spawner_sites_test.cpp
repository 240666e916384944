// The spawner on the real fieldkit.asi: the idle loop's call taken when the game-process body has
// no world-process call, and the turret heading of a vehicle without a matrix.
#include <cmath>

#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/ped_state.h"
#include "common/host/pedlink.h"
#include "common/host/sites.h"
#include "hostsim/fixture.h"
#include "hostsim/layout.h"
#include "hostsim/spawner.h"
#include "spawner_host_fixture.h"

namespace {

using hostsim::Addr;

// Two cases run against the loaded plugin, whose hooks are read back as call targets in the host's
// code. In the first, the world-process call is pointed at a counting stub before Load, so the
// plugin has to hook the idle loop's call instead; one game-process pass must then reach the host
// routine, the stub and the death monitor. The second feeds the turret export a vehicle with no
// matrix and reads the result from the ped's heading fields.
int g_otherCalls = 0;
void __cdecl OtherGameRoutine() { ++g_otherCalls; }

class SpawnerSitesTest : public spawner_host::SpawnerHostFixture {};

TEST_F(SpawnerSitesTest, FallsBackToTheIdleLoopCallAndMonitorsFromThere) {
    g_otherCalls = 0;
    hostsim::PlaceCall(hostsim::layout::kWorldProcessCallInGameProcess,
                       reinterpret_cast<const void*>(&OtherGameRoutine));
    // Five bytes are one x86 near call: the opcode and a four-byte displacement. They are copied
    // before Load so that the unload at the end can be compared with them byte for byte.
    const auto idleCall = hostsim::Snapshot(host::sites::kGameProcessCall, host::sites::kGameProcessCall + 5);
    Load();
    // Load must leave the foreign call as it found it, still aimed at the stub, and redirect the
    // idle loop's call instead.
    EXPECT_EQ(reinterpret_cast<Addr>(&OtherGameRoutine),
              hostsim::CallTargetAt(hostsim::layout::kWorldProcessCallInGameProcess));
    EXPECT_NE(host::sites::kGameProcessBody, hostsim::CallTargetAt(host::sites::kGameProcessCall));
    // The cover sites are taken only after the game-process redirection succeeded.
    EXPECT_NE(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(0)));

    hostsim::SetGameTime(5000);
    api.configure(8);
    api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1);
    void* ped = hostsim::SpawnPed(7, {0, 0, 0});
    api.registerPed(0, hostsim::ScriptHandleOf(ped), 0);
    // The ped is registered alive and only then loses its health, so the death is there for the
    // monitor to find on the next game-process pass.
    host::ped::Health(ped) = 0;
    hostsim::Rec().ClearDraws();
    hostsim::RunGameProcess();
    EXPECT_EQ(1, hostsim::Rec().Calls("GameProcess"));  // the chained host routine runs once
    EXPECT_EQ(1, g_otherCalls);
    std::int32_t handle = 0, blip = 0;
    EXPECT_EQ(1, api.pollDead(&handle, &blip));  // the monitor ran from the idle loop's call
    EXPECT_EQ(hostsim::ScriptHandleOf(ped), handle);

    // Dropping the plugin unloads it, after which both the idle loop's call and the cover site
    // must lead where they did before Load.
    plugin.reset();
    EXPECT_EQ(idleCall, hostsim::Snapshot(host::sites::kGameProcessCall, host::sites::kGameProcessCall + 5));
    EXPECT_EQ(host::sites::kCoverSearch, hostsim::CallTargetAt(hostsim::CoverSite(0)));
}

TEST_F(SpawnerSitesTest, TurretHeadingOfAVehicleWithoutMatrixComesFromItsPlacement) {
    struct Case { float placement, rotZ, heading; };
    // The heading is the placement angle plus rotZ in radians, wrapped into plus or minus pi. For
    // 1.0 and 200 degrees: 1.0 + 3.4907 = 4.4907, above pi, so 2 pi comes off and -1.7925 is left.
    // The third case wraps the other way, from -3.7854 to 2.4978.
    const Case cases[] = {
        {1.0f, 90, 1.0f + 1.5707963f},
        {1.0f, 200, 1.0f + 3.4906585f - 6.2831853f},
        {-3.0f, -45, -3.0f - 0.7853982f + 6.2831853f},
        {0.0f, 0, 0.0f},
    };
    Load();
    hostsim::SetGameTime(5000);
    for (const Case& c : cases) {
        void* vehicle = hostsim::SpawnVehicle(470, {10, 0, 0});
        host::Field<void*>(vehicle, host::entity::kMatrix) = nullptr;
        host::Field<float>(vehicle, host::placement::kHeading) = c.placement;
        void* ped = hostsim::SpawnPed(7, {10, 0, 1});
        host::Field<void*>(ped, host::pedlink::kAttachedTo) = vehicle;
        auto* pm = static_cast<float*>(host::entity::Matrix(ped));
        // Copied by value because pm points into the live matrix; comparing through the pointer
        // alone would compare the matrix with itself.
        const float matrixBefore[12] = {pm[0], pm[1], pm[2], pm[3], pm[4], pm[5], pm[6], pm[7], pm[8], pm[9], pm[10], pm[11]};
        hostsim::Rec().ClearDraws();
        const float buf[6] = {0.5f, -1.0f, 1.5f, 10, 20, c.rotZ};
        api.setTurretTransform(hostsim::ScriptHandleOf(ped), hostsim::ScriptHandleOf(vehicle), buf);
        EXPECT_NEAR(c.heading, host::Field<float>(ped, host::ped::kCurrentHeading), 1e-5) << c.rotZ;
        EXPECT_NEAR(c.heading, host::Field<float>(ped, host::ped::kTargetHeading), 1e-5) << c.rotZ;
        EXPECT_FLOAT_EQ(-1.0f, host::pedlink::AttachOffset(ped).y) << c.rotZ;
        // Without the vehicle's axes the ped's matrix is left alone and nothing is refreshed.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(matrixBefore[i], pm[i]) << c.rotZ << " " << i;
        EXPECT_EQ(0, hostsim::Rec().Calls("UpdateRwMatrix")) << c.rotZ;
        // The ped goes first because its attachment field still points at the vehicle. Both are
        // freed so each case starts with fresh entities.
        hostsim::FreeEntity(ped);
        hostsim::FreeEntity(vehicle);
    }
}

}  // namespace
