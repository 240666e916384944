/*
 * Works out how a vehicle carries cargo: its bounds, dummies and class, whether an occupied slot
 * can be seen, and the world pose of a body lying in one. The model info is looked up anew for
 * each reading and nothing is kept between calls. LoadSpacePose gathers the readings with a flag
 * for each optional one, lets core::ComputeLoadSpot choose a spot in vehicle space and maps that
 * through the frame its caller supplies.
 */
#include "vehicle_cargo.h"

#include <cmath>

#include "common/host/collision.h"
#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/rwframe.h"
#include "common/host/vehicle_cargo.h"
#include "common/probes.h"
#include "body.h"

namespace mod_rored {

namespace {

namespace vc = host::vehicle_cargo;

constexpr int kRearDoors[] = {1, 4, 5};
constexpr float kDoorOpenAngle = 0.22f;
constexpr std::uint32_t kModelInfoBytes = vc::kModelInfoVehicleStruct + 4;
constexpr std::uint32_t kBoxBytes = 24;

// Model info of a valid vehicle's model, readable through its vehicle structure pointer.
void* ModelInfo(const void* vehicle) {
    const int model = host::entity::Model(vehicle);
    if (model < 0 || model >= vc::kModelCount) return nullptr;
    void* const* slot = vc::ModelInfoTable() + model;
    // The table slot is probed before it is read, and the pointer found in it is checked
    // separately below.
    if (fk::RoredIsBadReadPtr(slot, sizeof(void*))) return nullptr;
    void* info = *slot;
    if (!fk::IsPlausiblePtr(info) || fk::RoredIsBadReadPtr(info, kModelInfoBytes)) return nullptr;
    return info;
}

bool ReadBox(const void* vehicle, core::Bounds& out) {
    void* info = ModelInfo(vehicle);
    if (!info) return false;
    void* colModel = host::collision::ColModelOf(info);
    if (!fk::IsPlausiblePtr(colModel) || fk::RoredIsBadReadPtr(colModel, kBoxBytes)) return false;
    const auto* box = static_cast<const float*>(colModel);
    out = {box[0], box[1], box[2], box[3], box[4], box[5]};
    return true;
}

bool DoorOpenOrGone(const void* vehicle, int door) {
    if (vc::DoorStatus(vehicle, door) > vc::kDoorStatusGoneAbove) return true;
    const float opened = std::fabs(vc::DoorAngle(vehicle, door) - vc::DoorClosedAngle(vehicle, door));
    // The finite check keeps a broken angle from counting as open; a door closed at 0 and standing
    // at 0.2 is still shut, at 0.25 it is open.
    return core::IsFinite(opened) && opened > kDoorOpenAngle;
}

void* BootFrame(const void* vehicle) {
    void* frame = vc::BootFrame(vehicle);
    return fk::IsPlausiblePtr(frame) ? frame : nullptr;
}

bool ReadBootFramePosition(const void* vehicle, core::Vec3& out) {
    void* frame = BootFrame(vehicle);
    if (!frame || fk::RoredIsBadReadPtr(frame, host::rwframe::kLocalPosition + 12)) return false;
    const auto& p = host::Field<host::RwV3d>(frame, host::rwframe::kLocalPosition);
    out = {p.x, p.y, p.z};
    return true;
}

}  // namespace

bool GetVehicleBounds(const void* vehicle, core::Bounds& out) {
    core::Bounds box;
    if (IsValidVehicle(vehicle) && ReadBox(vehicle, box) && core::IsUsableBox(box)) {
        out = box;
        return true;
    }
    // The caller gets a box even for a null or unreadable vehicle; the return value tells whether
    // it is the model's own.
    out = core::kDefaultBounds;
    return false;
}

bool GetVehicleDummyPos(const void* vehicle, int index, core::Vec3& out) {
    // A negative index would point before the block, so it is refused before any address is
    // computed.
    if (!IsValidVehicle(vehicle) || index < 0) return false;
    void* info = ModelInfo(vehicle);
    if (!info) return false;
    void* dummies = host::Field<void*>(info, vc::kModelInfoVehicleStruct);
    const auto bytes = static_cast<std::uint32_t>((index + 1) * 12);
    if (!fk::IsPlausiblePtr(dummies) || fk::RoredIsBadReadPtr(dummies, bytes)) return false;
    const auto* p = static_cast<const float*>(dummies) + 3 * index;
    const core::Vec3 d{p[0], p[1], p[2]};
    if (!core::IsPresentDummy(d)) return false;
    out = d;
    return true;
}

int ClassifyVehicle(const void* vehicle) {
    if (!IsValidVehicle(vehicle) || !vc::IsAutomobile(vehicle)) return core::kCargoNone;
    core::Bounds box;
    const bool hasBox = ReadBox(vehicle, box);
    // Null tells the classifier that no box could be read. A box that was read is passed on
    // without the IsUsableBox check that GetVehicleBounds applies.
    return core::ClassifyModel(host::entity::Model(vehicle), hasBox ? &box : nullptr);
}

core::CargoSpec ComputeCarCapacity(const void* vehicle) { return core::SpecOfClass(ClassifyVehicle(vehicle)); }

bool IsWindowedCargoVehicle(const void* vehicle) {
    return IsValidVehicle(vehicle) && core::IsWindowedCargoModel(host::entity::Model(vehicle));
}

bool IsCargoVisibleNow(const void* vehicle, int slot, int cargoClass) {
    // Without a slot there is no cargo to see, whatever the doors do.
    if (slot == core::kNoSlot) return false;
    if (!IsVisible(vehicle)) return false;
    if (core::IsOpenBedClass(cargoClass) || IsWindowedCargoVehicle(vehicle)) return true;
    if (!vc::IsAutomobile(vehicle)) return false;
    if (cargoClass == core::kCargoCar) {
        // Tested before the frame, so a boot that is gone shows the cargo even when its frame
        // pointer is not plausible.
        if (vc::DoorStatus(vehicle, vc::kDoorBoot) > vc::kDoorStatusGoneAbove) return true;
        return BootFrame(vehicle) && DoorOpenOrGone(vehicle, vc::kDoorBoot);
    }
    for (int door : kRearDoors) {
        if (DoorOpenOrGone(vehicle, door)) return true;
    }
    return false;
}

core::BodyFrame LoadSpacePose(const void* vehicle, const core::BodyFrame& v, const core::Bounds& bounds,
                              int cargoClass, int slot) {
    core::LoadSpaceInput in{};
    in.bounds = bounds;
    in.cargoClass = cargoClass;
    in.windowed = IsWindowedCargoVehicle(vehicle);
    in.slot = slot;
    in.hasRearLight = GetVehicleDummyPos(vehicle, vc::kDummyRearLights, in.rearLight);
    // One variable serves both seats, and a failed read leaves it unchanged. With a front seat at
    // y 0.5 and no rear seat, rearSeatY is also 0.5, so the y values count only together with
    // their flags.
    core::Vec3 seat{};
    in.hasFrontSeat = GetVehicleDummyPos(vehicle, vc::kDummyFrontSeats, seat);
    in.frontSeatY = seat.y;
    in.hasRearSeat = GetVehicleDummyPos(vehicle, vc::kDummyRearSeats, seat);
    in.rearSeatY = seat.y;
    in.hasBootFrame = vc::IsAutomobile(vehicle) && ReadBootFramePosition(vehicle, in.bootFrame);

    const core::LoadSpot spot = core::ComputeLoadSpot(in);
    core::BodyFrame pose;
    // The local spot is measured along the vehicle's own axes. With the vehicle at (10, 20, 5) and
    // its axes aligned with the world, a spot of (0, -2, 0.5) lands at (10, 18, 5.5).
    pose.pos = v.pos + v.right * spot.local.x + v.fwd * spot.local.y + v.up * spot.local.z;
    // Right and fwd are negated together, a half turn about up. Flipping only one of them would
    // mirror the body.
    pose.right = spot.turned ? -v.right : v.right;
    pose.fwd = spot.turned ? -v.fwd : v.fwd;
    pose.up = v.up;
    return pose;
}

}  // namespace mod_rored
