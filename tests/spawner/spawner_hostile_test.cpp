// The spawner exports on the real fieldkit.asi with the buffers, floats and numbers a broken
// script hands over: hostile buffers count as no buffer (nothing read, written or answered),
// non-finite positions are not taken, and the fight goes on untouched.
#include <bit>
#include <cmath>
#include <limits>

#include "hostsim/fixture.h"
#include "hostsim/hostile_args.h"
#include "spawner_host_fixture.h"

namespace {

using spawner_host::SpawnerApi;

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

using spawner_host::Cell;

class SpawnerHostileTest : public spawner_host::SpawnerHostFixture {
protected:
    void SetUp() override {
        SpawnerHostFixture::SetUp();
        hostsim::SetGameTime(5000);
        Load();
    }
    // `cells` 32-bit cells that end exactly where the writable page ends.
    std::int32_t* CellsAtPageEnd(const hostsim::HostileArgs& hostile, int cells) {
        return reinterpret_cast<std::int32_t*>(hostile.WritablePage() + hostsim::HostileArgs::kPage) - cells;
    }
};

TEST_F(SpawnerHostileTest, HostileArgumentTable) {
    hostsim::HostileArgs hostile;
    api.configure(8);
    // Two actors: one to spawn, one registered with a handle that names nothing (dead next frame).
    ASSERT_EQ(1, api.addSlot(0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1));
    ASSERT_EQ(2, api.addSlot(9, 9, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1));
    const std::int32_t veh[7] = {Cell(20), Cell(0), Cell(0), Cell(0), 470, 0, 28};
    ASSERT_EQ(1, api.addVehSlotBuf(veh));
    api.registerPed(1, 0x7777, 0);
    hostsim::RunFrame();
    // Read buffers and non-finite places: nothing is added, the turret is not applied.
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        const auto* cells = static_cast<const std::int32_t*>(p.pointer);
        EXPECT_EQ(1, api.addVehSlotBuf(cells)) << p.name;
        EXPECT_EQ(0, api.addCrewSlotBuf(cells)) << p.name;
        api.setTurretTransform(0x7777, 0x8888, static_cast<const float*>(p.pointer));
    }
    for (float f : {kNan, kInf, -kInf}) {
        EXPECT_EQ(2, api.addSlot(f, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 1)) << f;
        EXPECT_EQ(2, api.addSlot(0, 0, 0, f, 0, 0, 100, 0, 0, 0, 0, 0, 1)) << f;
        const std::int32_t badVeh[7] = {Cell(0), Cell(f), Cell(0), Cell(0), 470, 0, 28};
        EXPECT_EQ(1, api.addVehSlotBuf(badVeh)) << f;
        const std::int32_t badCrew[10] = {0, 0, Cell(0), Cell(0), Cell(f), 0, 0, 0, 0, 28};
        EXPECT_EQ(0, api.addCrewSlotBuf(badCrew)) << f;
        api.updatePlayer(f, 0, 0, 1);
        api.setTurretPreview(1, 2, f, 0, 0, f);
    }
    // Write buffers: every hostile one answers nothing and takes nothing off a queue.
    using Poll = int(__cdecl*)(std::int32_t*);
    const struct { const char* name; Poll poll; } polls[] = {
        {"spawn", api.pollSpawn}, {"vehicle spawn", api.pollVehSpawn}, {"crew spawn", api.pollCrewSpawn},
        {"alert", api.pollAlert}, {"dismount", api.pollVehDismount}, {"turret detach", api.pollTurretDetach},
        {"cleanup", api.pollCleanup}, {"wreck cleanup", api.pollVehWreckCleanup},
        {"vehicle pop", api.popNextVehCleanup},
    };
    std::int32_t good[16] = {};
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        auto* cells = static_cast<std::int32_t*>(p.pointer);
        for (const auto& row : polls) EXPECT_EQ(0, row.poll(cells)) << row.name << ", " << p.name;
        EXPECT_EQ(0, api.pollDead(cells, good)) << p.name;
        EXPECT_EQ(0, api.pollDead(good, cells)) << p.name;
        EXPECT_EQ(0, api.popNextCleanup(cells, good)) << p.name;
        EXPECT_EQ(0, api.popNextCleanup(good, cells)) << p.name;
        EXPECT_EQ(-1, api.popNeedBlipForGroup(1, cells)) << p.name;
    }
    // Thirteen cells where a spawn answer needs fourteen.
    EXPECT_EQ(0, api.pollSpawn(CellsAtPageEnd(hostile, 13)));
    EXPECT_EQ(1, api.getStatus());  // the pops with hostile buffers stopped nothing
    // Numbers at the ends of their range.
    for (int n : {kMinInt, -1, kMaxInt}) {
        api.registerPed(n, 0x1234, 1);
        api.registerVeh(n, 0x1234, 1, 1, 1, 1);
        api.registerCrew(n, 0x1234, 1);
        api.setSlotBlip(n, 5);
        EXPECT_EQ(0, api.hasPendingForGroup(n)) << n;
    }
    EXPECT_EQ(1, api.setMaxVehAlive(kMinInt));
    EXPECT_EQ(10, api.setMaxVehAlive(kMaxInt));
    // Everything is still where it was: the spawn, the death, then the vehicle.
    std::int32_t* spawn = CellsAtPageEnd(hostile, 14);
    ASSERT_EQ(1, api.pollSpawn(spawn));
    EXPECT_EQ(0, spawn[13]);
    EXPECT_EQ(0.0f, std::bit_cast<float>(spawn[0]));
    std::int32_t handle = 0, blip = 0;
    ASSERT_EQ(1, api.pollDead(&handle, &blip));
    EXPECT_EQ(0x7777, handle);
    hostsim::AdvanceGameTime(200);
    std::int32_t vehicle[9] = {};
    ASSERT_EQ(1, api.pollVehSpawn(vehicle));
    EXPECT_EQ(0, vehicle[8]);
    EXPECT_EQ(0, api.pollVehSpawn(vehicle));  // one vehicle slot only
}

}  // namespace
