// Hostile script input and broken host state: every export answers its "nothing" value and the
// frame skips what it cannot probe.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "common/host/entity.h"
#include "common/host/ped_stats.h"
#include "hostsim/hostile_args.h"
#include "hostsim/world.h"
#include "zones_fixture.h"

namespace zones_host {
namespace {

class ZonesHostile : public ZonesHost {
protected:
    void SetUp() override {
        // The base SetUp fixes the clocks and the player's health first, so the plug-in loads into
        // a prepared host.
        ZonesHost::SetUp();
        Load();
    }
};

// A 100 by 100 square around the origin with type 0, the danger kind. Tests put extra keys in
// front of it, as all of it lands in the [ZONES] section.
const std::string kDangerZone = "COUNT=1\nZ0=0,5,-50,-50,50,50\n";

// No usable file is ever given, so the zone count must still be 0 at the end, and extreme goal
// numbers must answer 0 as well.
TEST_F(ZonesHostile, EveryExportWithNullAndMissingPaths) {
    for (const char* path : {static_cast<const char*>(nullptr), "", "no\\such\\folder\\m.ini", "missing.ini"}) {
        loadFromIni(path);
        saveToIni(path);
        EXPECT_EQ(0, syncGoalState(path, 0));
        EXPECT_EQ(0, syncGoalState(path, INT_MIN));
        EXPECT_EQ(0, syncGoalState(path, INT_MAX));
    }
    setRuntimeActive(-7);
    reset();
    EXPECT_EQ(0, pollAction());
    EXPECT_EQ(0, getCount());
    for (int which : {-1, 7, INT_MIN, INT_MAX}) EXPECT_EQ(0, getParam(which)) << which;
}

// Pointers no script should pass: each path export probes its string and does nothing with it;
// the loaded table, the goal state's answer and the folder stay as they were.
TEST_F(ZonesHostile, EveryPathExportWithHostilePointers) {
    StartMission(kDangerZone);
    ASSERT_EQ(1, getCount());
    const hostsim::HostileArgs hostile;  // after the load, so that its released page stays free
    // The saved text is the baseline: a save through a bad pointer must not alter mission.ini.
    const std::string table = ReadKey("Z0");
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        SCOPED_TRACE(p.name);
        const auto* path = static_cast<const char*>(p.pointer);
        loadFromIni(path);
        EXPECT_EQ(1, getCount());
        saveToIni(path);
        EXPECT_EQ(table, ReadKey("Z0"));
        for (int goal : {0, -1, INT_MIN, INT_MAX}) EXPECT_EQ(0, syncGoalState(path, goal)) << goal;
    }
    // Integer arguments at their extremes.
    for (int on : {INT_MIN, -1, INT_MAX}) setRuntimeActive(on);
    for (int which : {INT_MIN, -1, 7, 1 << 20, INT_MAX}) EXPECT_EQ(0, getParam(which)) << which;
    EXPECT_EQ(1, getCount());
    // The module still works afterwards.
    loadFromIni("mission.ini");
    EXPECT_EQ(1, syncGoalState("mission.ini", 0));
}

TEST_F(ZonesHostile, NonFiniteValuesInTheIni) {
    WriteIni("[ZONES]\nDANGER_DMG=nan\nSAFE_HP=inf\nCOUNT=3\nZ0=0,0,nan,nan,nan,nan\nZ1=0,0,inf,0,-inf,10\n"
             "Z2=1e40,1e40,1e40,1e40,1e40,1e40\n");
    loadFromIni("mission.ini");
    EXPECT_EQ(1, getCount());  // only the infinite x range, clamped to the world
    EXPECT_EQ(0, getParam(5));
    // This parameter answers 25 before any load, as the last test shows, so the 0 comes from
    // reading this file.
    EXPECT_EQ(0, getParam(0));
    saveToIni("out.ini");
    // The surviving zone was Z1 in the input and is saved as Z0, since loading closes the gaps.
    EXPECT_EQ("0,0,-3000.0,0.0,3000.0,10.0", ReadKey("Z0", "out.ini"));
}

TEST_F(ZonesHostile, PlayerPedThatFailsTheProbe) {
    StartMission(kDangerZone);
    for (void* ped : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0x100),
                      reinterpret_cast<void*>(0x7FFF0000)}) {
        hostsim::SetPlayer(ped);
        // Each round expects exactly 5 calls, so the record has to be emptied before every new
        // pointer.
        hostsim::Rec().ClearDraws();
        Frames(5);
        EXPECT_TRUE(ScreenRects().empty());
        // The host's own text call must still happen once per frame, even when the zone work is
        // skipped.
        EXPECT_EQ(5, hostsim::Rec().Calls("DrawFrameText"));
        EXPECT_TRUE(codes.empty());
    }
}

TEST_F(ZonesHostile, NonFinitePlayerPositionSkipsTheFrame) {
    StartMission(kDangerZone);
    // Taken after StartMission, so the comparison covers just the frames with the NaN position.
    const float health = PlayerHealth();
    hostsim::SetPosition(PlayerPed(), {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    hostsim::Rec().ClearDraws();
    Frames(10);
    EXPECT_EQ(health, PlayerHealth());
    EXPECT_TRUE(ScreenRects().empty());
    EXPECT_EQ(10, hostsim::Rec().Calls("DrawFrameText"));
}

TEST_F(ZonesHostile, CarWithNonFinitePositionFallsBackToThePed) {
    void* car = SpawnCarUnderPlayer(400, 0, 0);
    hostsim::SetPosition(car, {std::numeric_limits<float>::infinity(), 0, 0});
    StartMission("DANGER_FAIL=0\n" + kDangerZone);
    Frame();
    // StartMission emptied the record and one frame ran, so a single tint is expected. It can come
    // from the ped's position alone, as the car's is infinite.
    EXPECT_EQ(1u, ScreenRects().size());  // the ped stands in the zone
}

TEST_F(ZonesHostile, NonFiniteHealthWritesNothing) {
    StartMission("SAFE_HP=25\nCOUNT=1\nZ0=1,3,-50,-50,50,50\n");
    // Set after StartMission, so the warm-up frames run with normal health.
    host::ped::Health(PlayerPed()) = std::numeric_limits<float>::quiet_NaN();
    host::Field<float>(PlayerPed(), host::ped::kMaxHealth) = std::numeric_limits<float>::infinity();
    // 120 frames of 20 ms give 2.4 s inside the zone, time enough for periodic healing to show
    // itself.
    Frames(120);
    // NaN compares unequal even to itself, so an equality check could not prove that the value was
    // left alone.
    EXPECT_TRUE(std::isnan(PlayerHealth()));
    EXPECT_TRUE(codes.empty());
}

TEST_F(ZonesHostile, FreedCarStopsTheLadder) {
    void* car = SpawnCarUnderPlayer(400, 0, 0);
    StartMission("DANGER_FAIL=0\nDANGER_VDMG=100\n" + kDangerZone);
    Frames(10);
    // The car must already have lost health here, otherwise an unchanged value after the release
    // would prove nothing.
    const float health = host::vehicle::Health(car);
    EXPECT_LT(health, 1000);
    hostsim::FreeEntity(car);
    Frames(50);
    // Reads the car after FreeEntity, which relies on the simulated host keeping that memory
    // readable. Another second of frames must not lower the value.
    EXPECT_EQ(health, host::vehicle::Health(car));
}

// SetUp loads the plug-in afresh for each test, so 25 and 1 are its built-in defaults and not
// leftovers from an INI.
TEST_F(ZonesHostile, ExportsBeforeAnyLoadAnswerFromTheEmptyState) {
    setRuntimeActive(1);
    Frames(5);
    EXPECT_TRUE(ScreenRects().empty());
    EXPECT_EQ(0, pollAction());
    EXPECT_EQ(25, getParam(0));
    EXPECT_EQ(1, getParam(4));
}

}  // namespace
}  // namespace zones_host
