// Every Rored export with hostile arguments: no crash and the "nothing" result, host memory
// untouched.
#include <cmath>
#include <cstring>
#include <vector>

#include "common/host/pad.h"
#include "common/host/pools.h"
#include "corpses_fixture.h"

namespace corpses_test {
namespace {

class Hostile : public CorpseTest {
protected:
    // The base set-up comes first, since spawning needs the running host. The list is filled last
    // because some of its entries are derived from the entities spawned here.
    void SetUp() override {
        CorpseTest::SetUp();
        ped = hostsim::SpawnPed(8, {1, 1, 0}, 0.0f);
        vehicle = hostsim::SpawnVehicle(400, {0, 0, 0});
        nanPed = hostsim::SpawnPed(8, {NAN, 0, 0}, 0.0f);
        free = hostsim::FreePedSlot();
        // Tests pick entries by position: 0 to 4 are no entities at all, while 5 to 7 fail only
        // where a ped is required. Inserting or reordering entries would change what those tests
        // cover.
        bad = {nullptr,
               reinterpret_cast<void*>(0x1234),
               reinterpret_cast<void*>(0x7FFF0000),
               reinterpret_cast<void*>(0x10000000),        // plausible but not mapped
               reinterpret_cast<void*>(0x401000),          // host code: readable, not a ped
               static_cast<char*>(ped) + 4,                // inside a slot, misaligned
               free,
               vehicle};                                   // a vehicle where a ped is wanted
    }
    void* ped = nullptr;
    void* vehicle = nullptr;
    void* nanPed = nullptr;
    void* free = nullptr;
    std::vector<void*> bad;
};

constexpr int kBadIds[] = {0, 201, -1, 0x7FFFFFFF, static_cast<int>(0x80000000u)};

TEST_F(Hostile, PedArguments) {
    // The bytes of the good ped are kept for comparison, because it is the valid partner in the
    // calls below and a half-accepted call could change it.
    const auto pool = hostsim::Snapshot(reinterpret_cast<hostsim::Addr>(ped), reinterpret_cast<hostsim::Addr>(ped) + 1988);
    for (void* p : bad) {
        rored.setCarrySync(p, ped);
        rored.setCarrySync(ped, p);
        rored.launchThrow(1, p, ped);
        rored.launchThrow(1, ped, p);
        EXPECT_EQ(0, rored.canPlayerReach(p, ped, 200));
        EXPECT_EQ(0, rored.canGuardSeeCorpse(p, ped, 20));
        EXPECT_EQ(0, rored.canGuardSeeCorpse(ped, p, 20));
        EXPECT_EQ(0, rored.startBurn(p, 4));
        EXPECT_EQ(0, rored.tickBurnHeat(p, 4, 1));
        EXPECT_EQ(0, rored.tickBurnHeat(p, 4, 2));
        EXPECT_EQ(-1, rored.addTrunkCorpse(1, vehicle, 1, p, 0, nullptr));
    }
    // A non-zero start value shows that the poll writes 0 when there is no landing to report,
    // which also means that none of the launches above left a finished throw.
    int code = 5;
    EXPECT_EQ(0, rored.pollThrowLanded(&code));
    EXPECT_EQ(0, code);
    // Frames run before the second snapshot so that effects put off until the next frame are
    // compared too.
    Frames(2);
    EXPECT_EQ(pool, hostsim::Snapshot(reinterpret_cast<hostsim::Addr>(ped), reinterpret_cast<hostsim::Addr>(ped) + 1988));
    EXPECT_TRUE(hostsim::CorpseRec().firesStarted.empty());
}

TEST_F(Hostile, EntityArgumentsForQueries) {
    // Not plausible entities, or entities whose transform does not read (a ped inside a slot or a
    // vehicle are plausible entities and are answered for).
    std::vector<void*> entities = {bad[0], bad[1], bad[2], bad[3], bad[4], free, nanPed};
    for (void* e : entities) {
        EXPECT_EQ(0, rored.isEntityInWater(e));
        EXPECT_EQ(0, rored.canPlayerReach(ped, e, 200));
    }
    // A position that is not a number also fails on the acting side, as player, guard or burning
    // ped, not just as the target.
    EXPECT_EQ(0, rored.canPlayerReach(nanPed, ped, 200));
    EXPECT_EQ(0, rored.canGuardSeeCorpse(nanPed, ped, 20));
    EXPECT_EQ(0, rored.startBurn(nanPed, 4));
    EXPECT_EQ(0, rored.canGuardSeeCorpse(ped, ped, 20));
}

TEST_F(Hostile, VehicleArguments) {
    // The mirror of the ped list: a misaligned vehicle address and a real ped take the place of
    // the entries that are wrong only for peds.
    for (void* v : {bad[0], bad[1], bad[2], bad[3], bad[4], static_cast<void*>(static_cast<char*>(vehicle) + 4), ped}) {
        EXPECT_EQ(0, rored.isOpenBed(v));
        EXPECT_EQ(0, rored.getCarCapacity(v));
        host::RwV3d out{7, 7, 7};
        EXPECT_EQ(0, rored.getRearPoint(v, &out));
        // A refused call must leave the output as it was, so the caller's 7 survives.
        EXPECT_EQ(7.0f, out.x);
        EXPECT_EQ(-1, rored.addTrunkCorpse(1, v, 1, ped, 0, nullptr));
    }
    // Each refused add named trunk 1, so a count of 0 shows that none of them left a record.
    EXPECT_EQ(0, rored.getTrunkCount(1));
}

TEST_F(Hostile, OutPointersThatFailTheProbe) {
    for (void* out : {bad[1], bad[2], bad[3], bad[4]}) {
        EXPECT_EQ(0, rored.getRearPoint(vehicle, static_cast<host::RwV3d*>(out)));
        EXPECT_EQ(0, rored.pollThrowLanded(static_cast<int*>(out)));
    }
    for (void* buf : {bad[0], bad[1], bad[2], bad[3], bad[4]}) {
        EXPECT_EQ(0, rored.formatTrunkInventoryEx(1, vehicle, 0, static_cast<char*>(buf), 128));
        EXPECT_EQ(0, rored.formatTrunkInventory(1, vehicle, static_cast<char*>(buf), 64));
    }
    // A buffer whose stated size runs past its memory.
    EXPECT_EQ(0, rored.formatTrunkInventoryEx(1, vehicle, 0, reinterpret_cast<char*>(0x7FFEFFF0), 64));
}

TEST_F(Hostile, NamesThatFailTheProbe) {
    void* body = hostsim::SpawnPed(9, {3, 3, 0}, 0.0f);
    // The unreadable name does not refuse the body: it takes slot 0, and its label is built from
    // skin 12 and actor 3.
    EXPECT_EQ(0, rored.addTrunkCorpse(5, vehicle, 3, body, 12, reinterpret_cast<const char*>(0x10000000)));
    char text[128];
    ASSERT_EQ(1, rored.formatTrunkInventory(5, vehicle, text, sizeof text));
    EXPECT_NE(nullptr, std::strstr(text, "Skin 12 (#3)"));
}

TEST_F(Hostile, OutOfRangeIdsAndIndices) {
    char text[128];
    for (int id : kBadIds) {
        EXPECT_EQ(0, rored.goalState(1, id));
        EXPECT_EQ(0, rored.goalState(0, id));
        EXPECT_EQ(0, rored.getTrunkCount(id));
        EXPECT_EQ(0, rored.getTrunkLastActor(id));
        EXPECT_EQ(0, rored.getTrunkActorAt(id, 0));
        EXPECT_EQ(0, rored.getTrunkActorAt(1, id));
        EXPECT_EQ(0, rored.getActorTrunkVeh(id));
        rored.removeTrunkCorpse(id, 1);
        rored.removeTrunkCorpse(1, id);
        rored.renameTrunkCorpse(id, id);
        EXPECT_EQ(0, rored.formatTrunkInventoryEx(id, vehicle, id, text, sizeof text));
        EXPECT_EQ(0, rored.tickBurnHeat(ped, id, 1));
        EXPECT_EQ(0, rored.tickBurnHeat(ped, id, 0));
        EXPECT_EQ(0, rored.tickBurnHeat(ped, 5, id));
        // A positive id with two good peds could start a real throw, so positive ids are negated:
        // 201 becomes -201. The lowest int is already negative and is passed as it is, since
        // negating it would overflow.
        rored.launchThrow(id <= 0 ? id : -id, ped, ped);
        rored.tickPhysics(id);
        rored.lockCarryControls(0);
    }
    // Each of these four calls has one id out of range and is otherwise usable, so the -1 comes
    // from that id.
    EXPECT_EQ(-1, rored.addTrunkCorpse(0, vehicle, 1, ped, 0, nullptr));
    EXPECT_EQ(-1, rored.addTrunkCorpse(201, vehicle, 1, ped, 0, nullptr));
    EXPECT_EQ(-1, rored.addTrunkCorpse(1, vehicle, 0, ped, 0, nullptr));
    EXPECT_EQ(-1, rored.addTrunkCorpse(1, vehicle, -3, ped, 0, nullptr));
    int code = 9;
    EXPECT_EQ(0, rored.pollThrowLanded(&code));
    EXPECT_EQ(0, code);
}

TEST_F(Hostile, NonFiniteTimeStepsAndPositions) {
    void* carrier = hostsim::SpawnPed(7, {0, 0, 0});
    // Carry and burn are both active before the odd steps arrive, so the frames below really run
    // the code that works with the time step.
    rored.setCarrySync(carrier, ped);
    ASSERT_EQ(1, rored.startBurn(ped, 2));
    // The step is set directly because Frame would derive a normal one from its milliseconds. The
    // list covers not-a-number, both infinities, negative, zero and a huge finite value.
    for (float step : {NAN, INFINITY, -INFINITY, -1.0f, 0.0f, 1e30f}) {
        hostsim::SetTimeStep(step);
        hostsim::RunFrame(50);
        EXPECT_EQ(0, rored.tickBurnHeat(ped, 9, 1));
    }
    const host::RwV3d p = hostsim::PositionOf(ped);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The carried ped takes its place from the carrier, so a carrier at NaN must not pass that on
    // to the body.
    hostsim::SetPosition(carrier, {NAN, 0, 0});
    hostsim::RunFrame(50);
    EXPECT_TRUE(std::isfinite(hostsim::PositionOf(ped).x));
    EXPECT_EQ(0, rored.updateSuspicion(1, 1, static_cast<int>(0x80000000u)));
}

}  // namespace
}  // namespace corpses_test
