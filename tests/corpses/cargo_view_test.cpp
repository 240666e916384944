// Stored bodies against the vehicle they lie in: when the load space can be seen (slot, vehicle
// visibility, open beds, windowed models, boot and rear doors) and where each slot lies from the
// model's own dummies and the boot frame.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/host/memory.h"
#include "common/host/rwframe.h"
#include "common/host/vehicle_cargo.h"
#include "corpses_fixture.h"

namespace corpses_test {
namespace {

namespace vc = host::vehicle_cargo;

constexpr int kPlainCar = 410;    // class 0 by its box, no windows onto the boot
constexpr int kWindowedCar = 400; // class 0, load space seen through the windows
constexpr int kPickup = 422;      // open bed
constexpr int kVan = 498;         // class 2, closed

// A boot frame the vehicle points at, local position in vehicle space.
struct BootFrame {
    alignas(16) std::uint8_t bytes[0xA0] = {};
    void Place(void* vehicle, host::RwV3d local) {
        host::Field<host::RwV3d>(bytes, host::rwframe::kLocalPosition) = local;
        host::Field<void*>(vehicle, vc::kBootFrame) = bytes;
    }
};

void SetDoor(void* vehicle, int door, std::uint8_t status, float openedBy) {
    host::Field<std::uint8_t>(vehicle, vc::kDoorStatus + door) = status;
    host::Field<float>(vehicle, vc::kDoorClosedAngle + vc::kDoorStride * door) = 0.5f;
    host::Field<float>(vehicle, vc::kDoorAngle + vc::kDoorStride * door) = 0.5f + openedBy;
}

void SetVehicleVisible(void* vehicle, bool visible) {
    auto& flags = host::Field<std::uint8_t>(vehicle, host::entity::kFlags);
    flags = visible ? (flags | 0x80) : (flags & 0x7F);
}

class CargoView : public CorpseTest {
protected:
    BootFrame boot;
};

TEST_F(CargoView, WhenTheLoadSpaceCanBeSeen) {
    struct Case {
        const char* name;
        int model;
        int bodies;  // the last one is looked at (the fourth in a car has no slot)
        std::function<void(void*, BootFrame&)> setUp;
        bool shown;
    } cases[] = {
        {"closed boot", kPlainCar, 1, [](void*, BootFrame&) {}, false},
        {"boot gone", kPlainCar, 1, [](void* v, BootFrame&) { SetDoor(v, 1, 4, 0); }, true},
        {"boot open 0.3 with frame", kPlainCar, 1,
         [](void* v, BootFrame& b) { SetDoor(v, 1, 0, 0.3f), b.Place(v, {0, -2, 0.5f}); }, true},
        {"boot closed in reverse 0.3", kPlainCar, 1,
         [](void* v, BootFrame& b) { SetDoor(v, 1, 0, -0.3f), b.Place(v, {0, -2, 0.5f}); }, true},
        {"boot open 0.3 without frame", kPlainCar, 1, [](void* v, BootFrame&) { SetDoor(v, 1, 0, 0.3f); }, false},
        {"boot open 0.2", kPlainCar, 1,
         [](void* v, BootFrame& b) { SetDoor(v, 1, 3, 0.2f), b.Place(v, {0, -2, 0.5f}); }, false},
        {"car's rear door open", kPlainCar, 1, [](void* v, BootFrame&) { SetDoor(v, 4, 4, 0); }, false},
        {"boot gone, no slot", kPlainCar, 4, [](void* v, BootFrame&) { SetDoor(v, 1, 4, 0); }, false},
        {"windowed car", kWindowedCar, 1, [](void*, BootFrame&) {}, true},
        {"open bed", kPickup, 1, [](void*, BootFrame&) {}, true},
        {"open bed of a vehicle not drawn", kPickup, 1, [](void* v, BootFrame&) { SetVehicleVisible(v, false); },
         false},
        {"closed van", kVan, 1, [](void*, BootFrame&) {}, false},
        {"van door 1 open", kVan, 1, [](void* v, BootFrame&) { SetDoor(v, 1, 0, 0.3f); }, true},
        {"van door 4 open", kVan, 1, [](void* v, BootFrame&) { SetDoor(v, 4, 0, 0.25f); }, true},
        {"van door 5 gone", kVan, 1, [](void* v, BootFrame&) { SetDoor(v, 5, 4, 0); }, true},
        {"van door 4 open 0.2", kVan, 1, [](void* v, BootFrame&) { SetDoor(v, 4, 0, 0.2f); }, false},
        {"van door 2 gone", kVan, 1, [](void* v, BootFrame&) { SetDoor(v, 2, 4, 0); }, false},
    };
    int trunkId = 1;
    for (const Case& c : cases) {
        void* vehicle = hostsim::SpawnVehicle(c.model, {0, 0, 0});
        c.setUp(vehicle, boot);
        void* body = nullptr;
        for (int i = 0; i < c.bodies; ++i) {
            body = hostsim::SpawnPed(10, {5, 5, 0}, 0.0f);
            ASSERT_NE(-1, rored.addTrunkCorpse(trunkId, vehicle, i + 1, body, 7, nullptr)) << c.name;
        }
        Frame();
        EXPECT_EQ(c.shown, IsEntityVisible(body)) << c.name;
        const float z = hostsim::PositionOf(body).z;
        EXPECT_TRUE(c.shown ? z > 0.0f : z < -9.0f) << c.name << ": z " << z;
        rored.reset();
        host::Field<void*>(vehicle, vc::kBootFrame) = nullptr;
        hostsim::FreeEntity(vehicle);
        ++trunkId;
    }
}

TEST_F(CargoView, HiddenBodyShowsWhenTheBootOpensAndHidesWhenItCloses) {
    void* car = hostsim::SpawnVehicle(kPlainCar, {0, 0, 0});
    boot.Place(car, {0, -2, 0.5f});
    void* body = hostsim::SpawnPed(10, {5, 5, 0}, 0.0f);
    ASSERT_EQ(0, rored.addTrunkCorpse(1, car, 1, body, 7, nullptr));
    Frame();
    EXPECT_FALSE(IsEntityVisible(body));
    const std::size_t reinserts = hostsim::CorpseRec().reinserted.size();
    SetDoor(car, 1, 0, 0.5f);
    Frame();
    EXPECT_TRUE(IsEntityVisible(body));
    EXPECT_EQ(reinserts + 1, hostsim::CorpseRec().reinserted.size());  // first appearance re-inserts
    SetDoor(car, 1, 0, 0.0f);
    Frame();
    EXPECT_FALSE(IsEntityVisible(body));
    EXPECT_LT(hostsim::PositionOf(body).z, -9.0f);
}

// Where each slot lies, from the model's collision box, its dummies (1 rear lights, 4 front
// seats, 5 rear seats) and the boot frame; vehicle at the origin with identity axes.
TEST_F(CargoView, SlotsFromModelDummiesAndTheBootFrame) {
    const host::RwV3d none{0, 0, 0};
    hostsim::SetVehicleModel(kPlainCar, {-1, -2.5f, -0.8f}, {1, 2.5f, 1.0f},
                             {none, {0.7f, -2.3f, 0.1f}, none, none, {0.4f, 0.3f, 0.1f}, {0.4f, -0.6f, 0.1f}});
    hostsim::SetVehicleModel(kPickup, {-1.2f, -2.8f, -0.9f}, {1.2f, 2.8f, 1.1f},
                             {none, {0.8f, -2.6f, 0.0f}, none, none, {0.45f, 0.2f, 0.0f}, none});
    hostsim::SetVehicleModel(kVan, {-1.2f, -2.9f, -1.0f}, {1.2f, 2.9f, 1.4f},
                             {none, {0.9f, -2.8f, 0.2f}, none, none, {0.5f, 1.0f, 0.2f}, none});
    struct Case {
        const char* name;
        int model;
        std::function<void(void*, BootFrame&)> open;
        int slot;
        host::RwV3d at;
        bool turned;
    } cases[] = {
        // Car, no boot frame: back −2.0, front rear seat −0.52 = −1.12, centre −1.56, spacing 0.3,
        // ceiling −0.26 (rear light − 0.36) caps the floor.
        {"car slot 0", kPlainCar, [](void* v, BootFrame&) { SetDoor(v, 1, 4, 0); }, 0, {-0.207f, -1.454f, 0.727f}, false},
        {"car slot 1", kPlainCar, [](void* v, BootFrame&) { SetDoor(v, 1, 4, 0); }, 1, {0.207f, -1.546f, 0.727f}, true},
        {"car slot 2", kPlainCar, [](void* v, BootFrame&) { SetDoor(v, 1, 4, 0); }, 2, {0.093f, -1.454f, 0.887f}, false},
        // Boot frame at (0, −0.5, 0.1): front −0.6, centre −1.3; ceiling at most 0.1 − 0.5 = −0.4.
        {"car slot 0 by the boot frame", kPlainCar,
         [](void* v, BootFrame& b) { SetDoor(v, 1, 0, 0.4f), b.Place(v, {0, -0.5f, 0.1f}); }, 0,
         {-0.207f, -1.194f, 0.587f}, false},
        // Boot frame out of its range (by > 0.2): the rear seat decides again.
        {"car slot 0, boot frame too far forward", kPlainCar,
         [](void* v, BootFrame& b) { SetDoor(v, 1, 0, 0.4f), b.Place(v, {0, 0.5f, 0.1f}); }, 0,
         {-0.207f, -1.454f, 0.727f}, false},
        // Pickup: back −2.24, front 0.2 − 0.74 = −0.54, L 1.7 (short bed), floor −0.1.
        {"pickup slot 0", kPickup, [](void*, BootFrame&) {}, 0, {-0.207f, -1.344f, 0.887f}, false},
        {"pickup slot 1", kPickup, [](void*, BootFrame&) {}, 1, {0.207f, -1.436f, 0.887f}, true},
        {"pickup slot 4", kPickup, [](void*, BootFrame&) {}, 4, {0.093f, -1.344f, 1.267f}, false},
        // Van, rear door open: back −2.36, front 1.0 − 0.88 = 0.12, L 2.48 (two rows), spacing
        // 0.44, floor 0.3·2.4 − 1.0 = −0.28.
        {"van slot 0", kVan, [](void* v, BootFrame&) { SetDoor(v, 4, 4, 0); }, 0, {-0.347f, -1.754f, 0.707f}, false},
        {"van slot 3", kVan, [](void* v, BootFrame&) { SetDoor(v, 4, 4, 0); }, 3, {0.347f, -0.486f, 0.707f}, true},
        {"van slot 5", kVan, [](void* v, BootFrame&) { SetDoor(v, 4, 4, 0); }, 5, {0.533f, -1.754f, 0.927f}, false},
    };
    int trunkId = 1;
    for (const Case& c : cases) {
        void* vehicle = hostsim::SpawnVehicle(c.model, {0, 0, 0});
        c.open(vehicle, boot);
        void* body = nullptr;
        for (int i = 0; i <= c.slot; ++i) {
            body = hostsim::SpawnPed(10, {5, 5, 0}, 0.0f);
            ASSERT_EQ(i, rored.addTrunkCorpse(trunkId, vehicle, i + 1, body, 7, nullptr)) << c.name;
        }
        Frame();
        ASSERT_TRUE(IsEntityVisible(body)) << c.name;
        const host::RwV3d p = hostsim::PositionOf(body);
        EXPECT_NEAR(c.at.x, p.x, 1e-4f) << c.name;
        EXPECT_NEAR(c.at.y, p.y, 1e-4f) << c.name;
        EXPECT_NEAR(c.at.z, p.z, 1e-4f) << c.name;
        EXPECT_NEAR(c.turned ? -1.0f : 1.0f, ForwardOf(body).y, 1e-6f) << c.name;
        rored.reset();
        host::Field<void*>(vehicle, vc::kBootFrame) = nullptr;
        hostsim::FreeEntity(vehicle);
        ++trunkId;
    }
}

}  // namespace
}  // namespace corpses_test
