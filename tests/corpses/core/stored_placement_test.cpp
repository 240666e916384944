// Placements kept per trunk: whatever changes between frames (slot, vehicle, its layout or frame,
// parking, removal and reuse of a record), the kept result is exactly a fresh one, and nothing is
// computed again while nothing changed.
#include "corpses/core/stored_placement.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "corpses/core/trunk_table.h"

namespace mod_rored::core {
namespace {

// Checks that a kept placement equals, bit for bit, one computed on the spot. RefreshHoldStamp
// takes the vehicle, its layout and its frame and gives the HoldStamp new stamps when they differ;
// PlaceAtLoadSpot and PlaceParked then hand back the kept result or compute it again. The placing
// calls see only the HoldStamp, so a change must go through a refresh before they can notice it.
// The integers here only lend their addresses as identities.
int g_bodies[8];
int g_vehicleA;
int g_vehicleB;

// Unlike ==, this tells 0.0 from -0.0, so a result wrongly kept after a zero changed its sign is
// noticed.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

LoadSpaceInput VanLayout() {
    LoadSpaceInput in{};
    in.bounds = {-1.2f, -3.0f, -1.0f, 1.2f, 3.0f, 1.6f};
    in.cargoClass = kCargoVan;
    in.hasRearLight = true;
    in.rearLight = {0.9f, -2.9f, 0.1f};
    return in;
}

LoadSpaceInput TruckLayout() {
    LoadSpaceInput in{};
    in.bounds = {-1.4f, -5.0f, -1.2f, 1.4f, 5.0f, 2.2f};
    in.cargoClass = kCargoTruck;
    return in;
}

constexpr BodyFrame kStill{{10, 20, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// What a fresh computation gives: slot < 0 means parked.
void ExpectFresh(const Placement& kept, const LoadSpaceInput& layout, const BodyFrame& frame, int slot,
                 const char* step) {
    LoadSpaceInput in = layout;
    // The layouts leave slot at 0, so the slot is set in a copy here. A negative one selects
    // ParkedPose and never reaches ComputeLoadSpot.
    in.slot = slot;
    const BodyFrame pose = slot < 0 ? ParkedPose(frame) : PoseInVehicle(frame, ComputeLoadSpot(in));
    EXPECT_TRUE(SameBits(pose.pos, kept.pose.pos)) << step;
    EXPECT_TRUE(SameBits(pose.right, kept.pose.right) && SameBits(pose.fwd, kept.pose.fwd) &&
                SameBits(pose.up, kept.pose.up))
        << step;
    EXPECT_TRUE(SameBits(std::atan2(-pose.fwd.x, pose.fwd.y), kept.heading)) << step;
}

TEST(StoredPlacement, EveryChangeBetweenFramesGivesAFreshPlacement) {
    BodyFrame reversed{{10.5f, 20, 5}, {-1, 0, 0}, {0.0f, -1, 0}, {0, 0, 1}};
    BodyFrame reversedNegZero = reversed;
    reversedNegZero.fwd.x = -0.0f;  // heading -pi instead of pi
    LoadSpaceInput vanFrontSeat = VanLayout();
    vanFrontSeat.hasFrontSeat = true;
    vanFrontSeat.frontSeatY = 0.4f;
    struct Step {
        const char* name;
        const void* vehicle;
        LoadSpaceInput layout;
        BodyFrame frame;
        int slot;  // -1: parked
    } steps[] = {
        {"first placement", &g_vehicleA, VanLayout(), kStill, 0},
        {"nothing changed", &g_vehicleA, VanLayout(), kStill, 0},
        {"slot changed", &g_vehicleA, VanLayout(), kStill, 3},
        {"parked", &g_vehicleA, VanLayout(), kStill, -1},
        {"shown again", &g_vehicleA, VanLayout(), kStill, 3},
        {"model changed", &g_vehicleA, TruckLayout(), kStill, 3},
        {"dummy changed", &g_vehicleA, vanFrontSeat, kStill, 3},
        {"turned round", &g_vehicleA, vanFrontSeat, reversed, 3},
        {"zero of the other sign", &g_vehicleA, vanFrontSeat, reversedNegZero, 3},
        {"another vehicle", &g_vehicleB, VanLayout(), kStill, 3},
        {"parked in it", &g_vehicleB, VanLayout(), kStill, -1},
        {"back to the first", &g_vehicleA, VanLayout(), reversed, 3},
    };
    // One hold and one counter serve all the rows, so what a row tests is its difference from the
    // row before; reordering them changes the test.
    HoldStamp hold{};
    std::uint64_t counter = 0;
    for (const Step& s : steps) {
        RefreshHoldStamp(hold, s.vehicle, s.layout, s.frame, counter);
        const Placement& kept = s.slot < 0 ? PlaceParked(hold) : PlaceAtLoadSpot(hold, s.slot);
        ExpectFresh(kept, s.layout, s.frame, s.slot, s.name);
    }
}

TEST(StoredPlacement, StampsChangeOnlyWithWhatChanged) {
    HoldStamp hold{};
    std::uint64_t counter = 0;
    RefreshHoldStamp(hold, &g_vehicleA, VanLayout(), kStill, counter);
    const HoldStamp first = hold;
    // A zeroed hold has stamps of 0, so a refreshed one must differ from that to be told from a
    // hold never refreshed.
    EXPECT_NE(0u, first.layoutStamp);
    EXPECT_NE(0u, first.frameStamp);
    RefreshHoldStamp(hold, &g_vehicleA, VanLayout(), kStill, counter);
    EXPECT_EQ(first.layoutStamp, hold.layoutStamp);
    EXPECT_EQ(first.frameStamp, hold.frameStamp);
    BodyFrame moved = kStill;
    moved.pos.x += 0.01f;
    RefreshHoldStamp(hold, &g_vehicleA, VanLayout(), moved, counter);
    EXPECT_EQ(first.layoutStamp, hold.layoutStamp);
    EXPECT_NE(first.frameStamp, hold.frameStamp);
    const HoldStamp beforeSwap = hold;
    // Layout and frame hold the same values as before, yet both stamps must change with the
    // vehicle pointer.
    RefreshHoldStamp(hold, &g_vehicleB, VanLayout(), moved, counter);  // same model and place, other vehicle
    EXPECT_NE(beforeSwap.layoutStamp, hold.layoutStamp);
    EXPECT_NE(beforeSwap.frameStamp, hold.frameStamp);
}

TEST(StoredPlacement, NothingChangedHandsBackTheKeptPlacement) {
    HoldStamp hold{};
    std::uint64_t counter = 0;
    RefreshHoldStamp(hold, &g_vehicleA, VanLayout(), kStill, counter);
    PlaceAtLoadSpot(hold, 2);
    PlaceParked(hold);
    // 7 and 8 lie outside the -pi to pi that atan2 can return, so seeing them again shows that
    // nothing was recomputed. Slot 1 was not placed before, so it is computed and must show no
    // trace of slot 2.
    hold.slots[2].placed.heading = 7.0f;  // a kept placement comes back as it is
    hold.parked.heading = 8.0f;
    EXPECT_EQ(7.0f, PlaceAtLoadSpot(hold, 2).heading);
    EXPECT_EQ(8.0f, PlaceParked(hold).heading);
    EXPECT_NE(7.0f, PlaceAtLoadSpot(hold, 1).heading);
}

TEST(StoredPlacement, PoseTurnsTheSpotIntoTheVehiclesFrame) {
    // Right is +y and forward is -x, so 0.5 right, -2 forward and 1 up from (10, 20, 5) give (12,
    // 20.5, 6). A turned spot negates right and forward but keeps up; parking takes this vehicle's
    // z from 5 to -5.
    const BodyFrame v{{10, 20, 5}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    const BodyFrame straight = PoseInVehicle(v, {{0.5f, -2.0f, 1.0f}, false});
    EXPECT_FLOAT_EQ(12.0f, straight.pos.x);  // forward is -x: y = -2 moves +2 along x
    EXPECT_FLOAT_EQ(20.5f, straight.pos.y);
    EXPECT_FLOAT_EQ(6.0f, straight.pos.z);
    EXPECT_FLOAT_EQ(1.0f, straight.right.y);
    const BodyFrame turned = PoseInVehicle(v, {{0.5f, -2.0f, 1.0f}, true});
    EXPECT_FLOAT_EQ(-1.0f, turned.right.y);
    EXPECT_FLOAT_EQ(1.0f, turned.fwd.x);
    EXPECT_FLOAT_EQ(1.0f, turned.up.z);
    EXPECT_FLOAT_EQ(-5.0f, ParkedPose(v).pos.z);
}

// Records move and are reused; each still gets the placement of its own slot.
TEST(StoredPlacement, RemovedAndReusedRecordsNeverHandBackAnotherSlotsPlacement) {
    auto t = std::make_unique<TrunkTables>();
    t->Clear();
    const CargoLayout van = LayoutOfClass(kCargoVan);
    for (int a = 0; a < 3; ++a) t->Add(4, &g_vehicleA, 10 + a, &g_bodies[a], 1, nullptr, van);
    Trunk& trunk = t->trunks[4];
    RefreshHoldStamp(trunk.hold, &g_vehicleA, VanLayout(), kStill, t->placementStamps);
    // Looks the slot up through the record on every call, because an index can hold another body
    // after a removal.
    auto keptOf = [&](int index) -> const Placement& { return PlaceAtLoadSpot(trunk.hold, trunk.records[index].slot); };
    for (int i = 0; i < 3; ++i) keptOf(i);

    // Slots stay with the body, not the index: from here index 1 has slot 2, and keeping
    // placements by index would hand back the removed body's place.
    t->RemoveAt(4, 1);  // actor 12 (slot 2) moves into index 1
    ASSERT_EQ(2, trunk.records[1].slot);
    ExpectFresh(keptOf(1), VanLayout(), kStill, 2, "moved record");

    // The result is the slot given: the freed 1, although the new record stands at index 2.
    ASSERT_EQ(1, t->Add(4, &g_vehicleA, 20, &g_bodies[5], 1, nullptr, van).result);  // slot 1 reused
    ExpectFresh(keptOf(2), VanLayout(), kStill, 1, "reused slot");
    ExpectFresh(keptOf(1), VanLayout(), kStill, 2, "untouched record");

    // The counter restarts at 0, so new stamps can repeat earlier numbers. Anything still kept
    // from the van could then pass for the truck's.
    t->Clear();  // a reset forgets every stamp along with the records
    EXPECT_EQ(0u, t->placementStamps);
    t->Add(4, &g_vehicleB, 30, &g_bodies[6], 1, nullptr, LayoutOfClass(kCargoTruck));
    RefreshHoldStamp(trunk.hold, &g_vehicleB, TruckLayout(), kStill, t->placementStamps);
    ExpectFresh(keptOf(0), TruckLayout(), kStill, 0, "after a reset");
}

}  // namespace
}  // namespace mod_rored::core
