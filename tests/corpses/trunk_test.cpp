// Trunks: capacities per vehicle class, storing and refusing, where stored bodies are put, the
// inventory text through the export, and bodies given back to the host.
#include <cmath>
#include <string>
#include <vector>

#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/vehicle_class.h"
#include "corpses_fixture.h"
#include "hostsim/looked_up_keys.h"

namespace corpses_test {
namespace {

// A car model in no table (class 0 by its box, no windows onto the boot).
constexpr int kPlainCar = 410;

// Stores bodies in vehicles through the exports and checks the records, the placement, the
// inventory text and the release. A store returns a slot number and places the body at once; later
// frames keep it with its vehicle until it is removed or the vehicle leaves its pool. The text
// tests use the same records through the format exports, which also read the keyboard while the
// rename editor is open. Trunks are identified by the script's number, and the vehicle is passed
// alongside it.
class Trunks : public CorpseTest {
protected:
    // The bodies stand one unit apart from x 50 on, away from the vehicles near the origin, and
    // each gets its own model number.
    std::vector<void*> Corpses(int n) {
        std::vector<void*> out;
        for (int i = 0; i < n; ++i) out.push_back(hostsim::SpawnPed(10 + i, {50.0f + i, 0, 0}, 0.0f));
        return out;
    }
    // Runs the export on a buffer followed by 64 guard characters and returns the text, failing if
    // anything past the stated size changed. The export gets the raw size even when it is zero or
    // negative; only the allocation clamps it.
    std::string Inventory(int trunkId, void* vehicle, int selected, int size, int* result) {
        std::vector<char> space(static_cast<std::size_t>(size > 0 ? size : 0) + 64, '#');
        *result = rored.formatTrunkInventoryEx(trunkId, vehicle, selected, space.data(), size);
        for (std::size_t i = static_cast<std::size_t>(size > 0 ? size : 0); i < space.size(); ++i) {
            EXPECT_EQ('#', space[i]) << "written past a buffer of " << size;
        }
        // The expected texts begin with a tilde, so a first character still equal to the filler
        // means that nothing was written, not even a terminator.
        return space[0] == '#' ? "<untouched>" : std::string(space.data());
    }
};

TEST_F(Trunks, CapacitiesOnATableOfVehicles) {
    // Models 401, 402 and 405 get their capacity from these boxes, so the boxes have to be set
    // before the vehicles are spawned. The 0.4 wide box is unusable and falls back to the car's 4.
    hostsim::SetVehicleModel(401, {-1.1f, -2.8f, -1.0f}, {1.1f, 2.8f, 1.3f});   // tall: van
    hostsim::SetVehicleModel(402, {-1.3f, -3.4f, -1.0f}, {1.3f, 3.4f, 1.6f});   // long: truck
    hostsim::SetVehicleModel(405, {-0.2f, -2.0f, -0.5f}, {0.2f, 2.0f, 0.5f});   // unusable box: car
    struct Case {
        int model;
        int capacity;
        int openBed;
    } cases[] = {{403, 12, 0}, {441, 0, 0}, {422, 8, 1}, {498, 10, 0}, {433, 12, 1},
                 {515, 12, 0}, {400, 4, 0}, {401, 10, 0}, {402, 12, 0}, {405, 4, 0}};
    for (const Case& c : cases) {
        void* vehicle = hostsim::SpawnVehicle(c.model, {0, 30, 0});
        EXPECT_EQ(c.capacity, rored.getCarCapacity(vehicle)) << "model " << c.model;
        EXPECT_EQ(c.openBed, rored.isOpenBed(vehicle)) << "model " << c.model;
    }
    void* bike = hostsim::SpawnVehicle(400, {0, 30, 0});
    // Model 400 holds 4 in the table above, so the 0 below comes from the subclass alone.
    host::Field<std::uint32_t>(bike, host::vehicle::kSubclass) = 9;
    EXPECT_EQ(0, rored.getCarCapacity(bike));
    void* gone = hostsim::SpawnVehicle(403);
    // The pointer outlives the vehicle on purpose: a live 403 answers 12, a freed one must answer
    // 0.
    hostsim::FreeEntity(gone);
    EXPECT_EQ(0, rored.getCarCapacity(gone));
}

TEST_F(Trunks, CarTakesFourThenRefuses) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    const auto bodies = Corpses(5);
    EXPECT_EQ(0, rored.addTrunkCorpse(4, car, 1, bodies[0], 7, ""));
    EXPECT_EQ(1, rored.addTrunkCorpse(4, car, 2, bodies[1], 7, nullptr));
    EXPECT_EQ(2, rored.addTrunkCorpse(4, car, 3, bodies[2], 7, "Tony"));
    // The store that fills the last place returns 100 instead of its slot number 3, so callers
    // must not take the result for an index without checking for it.
    EXPECT_EQ(100, rored.addTrunkCorpse(4, car, 4, bodies[3], 7, nullptr));
    // A refused store returns -1 and leaves no record, which is why actor 5 belongs to no trunk
    // further down.
    EXPECT_EQ(-1, rored.addTrunkCorpse(4, car, 5, bodies[4], 7, nullptr));
    EXPECT_EQ(0, rored.addTrunkCorpse(4, car, 1, bodies[0], 7, nullptr));  // same actor: its slot, no new record
    EXPECT_EQ(4, rored.getTrunkCount(4));
    EXPECT_EQ(4, rored.getTrunkLastActor(4));
    EXPECT_EQ(4, rored.getActorTrunkVeh(2));
    EXPECT_EQ(0, rored.getActorTrunkVeh(5));

    void* heli = hostsim::SpawnVehicle(441, {0, 0, 0});
    // Capacity 0 refuses even the first body.
    EXPECT_EQ(-1, rored.addTrunkCorpse(5, heli, 5, bodies[4], 7, nullptr));

    rored.removeTrunkCorpse(4, 2);
    // Removal closes the gap: actor 3 moves from index 2 to index 1, so an index kept across a
    // removal may name another body.
    EXPECT_EQ(3, rored.getTrunkActorAt(4, 1));
    EXPECT_EQ(3, rored.getTrunkCount(4));
}

TEST_F(Trunks, ClosedBootHidesBodyUnderTheCar) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {10, 20, 1});
    void* body = Corpses(1)[0];
    ASSERT_EQ(0, rored.addTrunkCorpse(1, car, 1, body, 7, nullptr));
    // Placed at once by the trunk-only step.
    EXPECT_FALSE(IsEntityVisible(body));
    host::RwV3d p = hostsim::PositionOf(body);
    // The hidden body is kept 10 units below the car's origin, here at 1 - 10 = -9.
    EXPECT_NEAR(1.0f - 10.0f, p.z, 1e-4f);
    EXPECT_EQ(0, host::Field<std::uint8_t>(body, host::entity::kFlags) & 0x01);  // collision off
    EXPECT_EQ(100.0f, host::ped::Health(body));
    // The count is taken after the store, so the checks below see only the re-inserts made by
    // later frames.
    const std::size_t reinserts = hostsim::CorpseRec().reinserted.size();
    Frames(3);
    EXPECT_EQ(reinserts, hostsim::CorpseRec().reinserted.size());  // parked within 85 m: no re-insert
    // A jump of 190 units along x calls for exactly one re-insert, and the body must arrive with
    // the car.
    hostsim::SetPosition(car, {200, 20, 1});
    Frame();
    EXPECT_EQ(reinserts + 1, hostsim::CorpseRec().reinserted.size());
    p = hostsim::PositionOf(body);
    EXPECT_NEAR(200.0f, p.x, 1e-4f);
}

TEST_F(Trunks, PickupBedShowsBodiesInTheLoadSpace) {
    void* pickup = hostsim::SpawnVehicle(422, {0, 0, 0});
    const auto bodies = Corpses(2);
    ASSERT_EQ(0, rored.addTrunkCorpse(2, pickup, 1, bodies[0], 7, nullptr));
    ASSERT_EQ(1, rored.addTrunkCorpse(2, pickup, 2, bodies[1], 7, nullptr));
    Frame();
    // Default box (−1, −2.4, −0.6)..(1, 2.4, 0.9): back −2.04, front −0.288, L 1.752, centre −1.164;
    // spacing 0.3; floor = 0.42·1.5 − 0.6 = 0.03; slot 0 at (−0.207, −1.118, 1.017), slot 1 turned
    // at (0.207, −1.21, 1.017).
    EXPECT_TRUE(IsEntityVisible(bodies[0]));
    // The two bodies lie 0.046 on either side of the load space's centre: -1.164 + 0.046 = -1.118
    // and -1.164 - 0.046 = -1.21.
    const host::RwV3d a = hostsim::PositionOf(bodies[0]);
    EXPECT_NEAR(-0.207f, a.x, 1e-4f);
    EXPECT_NEAR(-1.118f, a.y, 1e-4f);
    EXPECT_NEAR(1.017f, a.z, 1e-4f);
    const host::RwV3d b = hostsim::PositionOf(bodies[1]);
    EXPECT_NEAR(0.207f, b.x, 1e-4f);
    EXPECT_NEAR(-1.21f, b.y, 1e-4f);
    // The second body lies head to foot with the first, so its forward axis points along -y.
    EXPECT_NEAR(-1.0f, ForwardOf(bodies[1]).y, 1e-6f);
}

// A body follows whatever changes under it between frames: its vehicle moving, and the vehicle
// taking another model (placed then as in a vehicle of that model from the start).
TEST_F(Trunks, BodiesFollowTheirVehicleMovingAndChangingModel) {
    void* pickup = hostsim::SpawnVehicle(422, {0, 0, 0});
    // Both vehicles stand at the origin and each body takes slot 0, so the positions in the two
    // trunks can be compared directly later on.
    void* truck = hostsim::SpawnVehicle(403, {0, 0, 0});
    const auto bodies = Corpses(2);
    ASSERT_EQ(0, rored.addTrunkCorpse(2, pickup, 1, bodies[0], 7, nullptr));
    ASSERT_EQ(0, rored.addTrunkCorpse(3, truck, 2, bodies[1], 7, nullptr));
    Frame();
    const host::RwV3d before = hostsim::PositionOf(bodies[0]);
    Frame();  // nothing changed: the same place
    EXPECT_EQ(before.y, hostsim::PositionOf(bodies[0]).y);

    hostsim::SetPosition(pickup, {5, 0, 0});
    Frame();
    EXPECT_NEAR(before.x + 5, hostsim::PositionOf(bodies[0]).x, 1e-4f);
    EXPECT_NEAR(before.y, hostsim::PositionOf(bodies[0]).y, 1e-4f);

    // Moved back to the origin so that the model is the one thing that differs from the first
    // placement.
    hostsim::SetPosition(pickup, {0, 0, 0});
    // The model is changed in place and the vehicle pointer stays the same, so a placement
    // remembered by pointer alone would be out of date.
    host::Field<std::int16_t>(pickup, host::entity::kModel) = 403;
    Frame();
    const host::RwV3d changed = hostsim::PositionOf(bodies[0]);
    const host::RwV3d inTruck = hostsim::PositionOf(bodies[1]);
    // Guards the equalities below: had both models the same load space, they would hold even if
    // the change went unnoticed.
    EXPECT_GT(std::fabs(changed.y - before.y) + std::fabs(changed.z - before.z), 0.01f);
    EXPECT_EQ(inTruck.x, changed.x);
    EXPECT_EQ(inTruck.y, changed.y);
    EXPECT_EQ(inTruck.z, changed.z);
}

TEST_F(Trunks, VehicleLeavingItsPoolGivesBodiesBack) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    void* body = Corpses(1)[0];
    ASSERT_EQ(0, rored.addTrunkCorpse(3, car, 9, body, 7, nullptr));
    Frame();
    // The car goes without any removal call, so the next frame has to notice that it is gone, drop
    // the record and hand the body back.
    hostsim::FreeEntity(car);
    Frame();
    EXPECT_EQ(0, rored.getTrunkCount(3));
    EXPECT_TRUE(IsEntityVisible(body));
    EXPECT_NE(0, host::Field<std::uint8_t>(body, host::entity::kFlags) & 0x01);
    EXPECT_EQ(body, hostsim::CorpseRec().reinserted.back());
}

TEST_F(Trunks, RemovedBodyIsReleased) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    void* body = Corpses(1)[0];
    ASSERT_EQ(0, rored.addTrunkCorpse(3, car, 9, body, 7, nullptr));
    rored.removeTrunkCorpse(3, 9);
    // No frame runs between the removal and these checks, so the release has to happen inside the
    // call.
    EXPECT_EQ(0, rored.getTrunkCount(3));
    EXPECT_TRUE(IsEntityVisible(body));
    EXPECT_EQ(body, hostsim::CorpseRec().reinserted.back());
}

TEST_F(Trunks, InventoryTextsAndBufferSizes) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    void* truck = hostsim::SpawnVehicle(403, {0, 40, 0});
    const auto bodies = Corpses(13);
    ASSERT_EQ(0, rored.addTrunkCorpse(2, car, 1, bodies[12], 5, "A corpse name of thirty-one ch."));
    // The twelfth store returns 100, so the loop tests for refusal and not for a slot number. Body
    // i gets actor 20 + i and skin 100 + i, which makes row 7 read Skin 106 (#26).
    for (int i = 0; i < 12; ++i) ASSERT_NE(-1, rored.addTrunkCorpse(3, truck, 20 + i, bodies[i], 100 + i, nullptr));
    const std::string footer = "~n~~b~W/S:Select  R:Name  G:Take";
    struct Case {
        int trunkId;
        void* vehicle;
        int selected, size;
        std::string text;
        int result;
    } cases[] = {
        {1, car, 0, 128, "~y~TRUNK (0/4)~n~~w~Empty", 0},
        {2, car, 0, 128, "~y~TRUNK (1/4)~n~~g~> 1. A corpse name of thirty-one ch." + footer, 1},
        {3, truck, 11, 512,
         "~y~TRUNK (12/12)~n~~w~  7. Skin 106 (#26)~n~~w~  8. Skin 107 (#27)~n~~w~  9. Skin 108 (#28)"
         "~n~~w~  10. Skin 109 (#29)~n~~w~  11. Skin 110 (#30)~n~~g~> 12. Skin 111 (#31)" + footer,
         12},
        {0, car, 0, 128, "~y~TRUNK (0/0)~n~~w~Empty", 0},
        {201, car, 0, 128, "~y~TRUNK (0/0)~n~~w~Empty", 0},
        {2, car, 0, 0, "<untouched>", 0},
        {2, car, 0, 1, "<untouched>", 0},
        {2, car, 0, -8, "<untouched>", 0},
        {2, car, 0, 31, "<untouched>", 0},
        {2, car, 0, 40, "~y~TRUNK (1/4)", 1},          // the 42-character line does not fit whole
        {3, truck, 0, 32, "~y~TRUNK (12/12)", 12},
        {2, nullptr, 0, 128, "~y~TRUNK (1/0)~n~~g~> 1. A corpse name of thirty-one ch." + footer, 1},
    };
    // With entry 12 selected the list shows rows 7 to 12, six lines ending at the selection. A
    // buffer of 31 is left untouched and returns 0 although a body is stored, while 32 is enough
    // for a header. A null vehicle still lists its records but shows a capacity of 0.
    for (const Case& c : cases) {
        int result = 99;
        EXPECT_EQ(c.text, Inventory(c.trunkId, c.vehicle, c.selected, c.size, &result)) << c.trunkId << "/" << c.size;
        EXPECT_EQ(c.result, result) << c.trunkId << "/" << c.size;
    }
    char small[64];
    // The header's 14 characters and the line's 42 make 56, which fits 64 bytes with the
    // terminator. The 32-character footer does not, so it is dropped whole instead of being cut.
    EXPECT_EQ(1, rored.formatTrunkInventory(2, car, small, sizeof small));
    EXPECT_STREQ("~y~TRUNK (1/4)~n~~g~> 1. A corpse name of thirty-one ch.", small);
}

TEST_F(Trunks, RenameEditorShowsItsTextUntilCancelled) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    ASSERT_EQ(0, rored.addTrunkCorpse(6, car, 3, Corpses(1)[0], 5, nullptr));
    // The second argument is a zero-based index, shown to the player as #1.
    rored.renameTrunkCorpse(6, 0);
    char text[256];
    // While the editor is open, the result is -1 instead of the number of bodies, so a script can
    // tell the two texts apart.
    EXPECT_EQ(-1, rored.formatTrunkInventoryEx(6, car, 0, text, sizeof text));
    EXPECT_STREQ("~y~RENAME BODY #1~n~~w~Type Custom Name:~n~~g~> _~n~~b~ENTER:Save  ESC:Cancel", text);
    // Trunk 0 closes the editor without saving, and the next call returns the body count again.
    rored.renameTrunkCorpse(0, 0);
    EXPECT_EQ(1, rored.formatTrunkInventoryEx(6, car, 0, text, sizeof text));
}

TEST_F(Trunks, RenamedBodyKeepsItsNameAcrossStores) {
    // Must come before any key is set, so that the module sees the test's key states and not the
    // real keyboard.
    hostsim::ControlLookedUpKeys(plugin->Module());
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    const auto bodies = Corpses(2);
    ASSERT_EQ(0, rored.addTrunkCorpse(6, car, 3, bodies[0], 5, nullptr));
    ASSERT_EQ(1, rored.addTrunkCorpse(6, car, 4, bodies[1], 6, nullptr));
    char text[256];
    rored.renameTrunkCorpse(6, 1);
    // Keys are read inside the format call, so a key has to be down during one call and up during
    // the next. Without the second call, a repeated key would look as if it were still held.
    auto tap = [&](int vk) {
        hostsim::SetLookedUpKey(vk, true);
        rored.formatTrunkInventoryEx(6, car, 0, text, sizeof text);
        hostsim::SetLookedUpKey(vk, false);
        rored.formatTrunkInventoryEx(6, car, 0, text, sizeof text);
    };
    // Shift is held for the M alone, so the name comes out as a capital M and a small o.
    hostsim::SetLookedUpKey(VK_SHIFT, true);
    tap('M');
    hostsim::SetLookedUpKey(VK_SHIFT, false);
    tap('O');
    tap(VK_SPACE);
    tap('2');
    EXPECT_STREQ("~y~RENAME BODY #2~n~~w~Type Custom Name:~n~~g~> Mo 2_~n~~b~ENTER:Save  ESC:Cancel", text);
    tap(VK_RETURN);
    // Index 1 is selected here, so the saved name appears on the marked line, and the result is
    // the count of 2.
    EXPECT_EQ(2, rored.formatTrunkInventoryEx(6, car, 1, text, sizeof text));
    EXPECT_STREQ("~y~TRUNK (2/4)~n~~w~  1. Skin 5 (#3)~n~~g~> 2. Mo 2~n~~b~W/S:Select  R:Name  G:Take", text);

    rored.removeTrunkCorpse(6, 4);
    void* van = hostsim::SpawnVehicle(498, {0, 20, 0});
    // The same actor is stored again in another trunk with no name passed, so the name shown below
    // can only have been kept from the earlier rename.
    ASSERT_EQ(0, rored.addTrunkCorpse(9, van, 4, bodies[1], 6, nullptr));
    EXPECT_EQ(1, rored.formatTrunkInventory(9, van, text, sizeof text));
    EXPECT_STREQ("~y~TRUNK (1/10)~n~~g~> 1. Mo 2~n~~b~W/S:Select  R:Name  G:Take", text);
}

TEST_F(Trunks, RearPointBehindTheVehicle) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {5, 5, 1});
    host::RwV3d out{};
    ASSERT_EQ(1, rored.getRearPoint(car, &out));
    EXPECT_NEAR(5.0f, out.x, 1e-5f);
    // The point lies 0.72 behind the back of the box: 5 - 2.4 - 0.72 = 1.88. Its height is 0.65
    // above the bottom of the box: 1 - 0.6 + 0.65 = 1.05.
    EXPECT_NEAR(5.0f - 2.4f - 0.72f, out.y, 1e-5f);
    EXPECT_NEAR(1.0f - 0.6f + 0.65f, out.z, 1e-5f);
    EXPECT_EQ(0, rored.getRearPoint(car, nullptr));
    // Model 441, which has no trunk, has no rear point either, and the result is 0 as it is for a
    // null output.
    EXPECT_EQ(0, rored.getRearPoint(hostsim::SpawnVehicle(441), &out));
}

}  // namespace
}  // namespace corpses_test
