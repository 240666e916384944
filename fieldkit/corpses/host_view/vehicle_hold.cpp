/*
 * Turns a host vehicle into the data needed to place and show cargo: bounds, cargo class, dummies,
 * boot frame position and whether the load space is visible. Model data is probed before it is
 * read, and a reading that fails leads to a default or a cleared flag. ReadVehicleHold looks the
 * model info up once and shares it among the helpers, while the smaller queries validate the
 * vehicle and look it up themselves. Visibility comes last because it relies on the class and
 * windowed flag filled in before it.
 */
#include "corpses/host_view/vehicle_hold.h"

#include <cmath>
#include <initializer_list>

#include "common/host/collision.h"
#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/rwframe.h"
#include "common/host/vehicle_cargo.h"
#include "common/probes.h"
#include "corpses/host_view.h"
#include "corpses/host_view/probing.h"

namespace mod_rored {

namespace {

namespace vc = host::vehicle_cargo;

constexpr int kRearDoors[] = {1, 4, 5};
constexpr float kDoorOpenAngle = 0.22f;
// The 4 extra bytes cover the structure pointer itself, so the dummy readers can fetch it from a
// probed info without probing again.
constexpr std::uint32_t kModelInfoBytes = vc::kModelInfoVehicleStruct + 4;
constexpr std::uint32_t kBoxBytes = 24;
// Block length up to the rear seats dummy. It must have the highest index of the three used, since
// the arrays in ReadLayoutDummies are sized by it.
constexpr int kDummiesUsed = vc::kDummyRearSeats + 1;

// Model info of a valid vehicle's model, readable up to its vehicle structure pointer.
void* ModelInfo(const void* vehicle) {
    const int model = host::entity::Model(vehicle);
    // The model number indexes a host table, so a value outside it must stop here, before the slot
    // address is formed.
    if (model < 0 || model >= vc::kModelCount) return nullptr;
    void* const* slot = vc::ModelInfoTable() + model;
    if (!Readable(slot, sizeof(void*))) return nullptr;
    void* info = *slot;
    if (!fk::IsPlausiblePtr(info) || !Readable(info, kModelInfoBytes)) return nullptr;
    return info;
}

bool ReadBox(void* info, core::Bounds& out) {
    if (!info) return false;
    void* colModel = host::collision::ColModelOf(info);
    if (!fk::IsPlausiblePtr(colModel) || !Readable(colModel, kBoxBytes)) return false;
    const auto* box = static_cast<const float*>(colModel);
    // The box is taken as six consecutive floats, the 24 bytes probed above.
    out = {box[0], box[1], box[2], box[3], box[4], box[5]};
    return true;
}

// Dummy `index` of the model when readable, finite and not all zero.
bool ReadDummy(void* info, int index, core::Vec3& out) {
    if (!info || index < 0) return false;
    void* dummies = host::Field<void*>(info, vc::kModelInfoVehicleStruct);
    // A dummy is three floats, so the probe runs from the block's start to the end of this one:
    // index 2 needs (2 + 1) * 12 = 36 bytes, and its values are floats 6 to 8.
    const auto bytes = static_cast<std::uint32_t>((index + 1) * 12);
    if (!fk::IsPlausiblePtr(dummies) || !Readable(dummies, bytes)) return false;
    const auto* p = static_cast<const float*>(dummies) + 3 * index;
    const core::Vec3 d{p[0], p[1], p[2]};
    // An absent dummy leaves out untouched, so the caller's initial value survives.
    if (!core::IsPresentDummy(d)) return false;
    out = d;
    return true;
}

// The dummies the load space uses, the whole block probed once when it reads.
void ReadLayoutDummies(void* info, core::LoadSpaceInput& in) {
    core::Vec3 dummies[kDummiesUsed] = {};
    bool present[kDummiesUsed] = {};
    void* block = info ? host::Field<void*>(info, vc::kModelInfoVehicleStruct) : nullptr;
    if (fk::IsPlausiblePtr(block) && Readable(block, kDummiesUsed * 12)) {
        const auto* p = static_cast<const float*>(block);
        for (int i = 0; i < kDummiesUsed; ++i) {
            dummies[i] = {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
            present[i] = core::IsPresentDummy(dummies[i]);
        }
    } else {
        // The block probe can fail although earlier dummies are readable, so each one is tried
        // with a probe that ends at it. Those that fail keep a false flag and zero coordinates.
        for (int i : {vc::kDummyRearLights, vc::kDummyFrontSeats, vc::kDummyRearSeats}) {
            present[i] = ReadDummy(info, i, dummies[i]);
        }
    }
    in.hasRearLight = present[vc::kDummyRearLights];
    in.rearLight = dummies[vc::kDummyRearLights];
    in.hasFrontSeat = present[vc::kDummyFrontSeats];
    in.frontSeatY = dummies[vc::kDummyFrontSeats].y;
    in.hasRearSeat = present[vc::kDummyRearSeats];
    in.rearSeatY = dummies[vc::kDummyRearSeats].y;
}

// A status above the threshold decides without the angle. Otherwise the swing counts in either
// direction: closed at 0 and now at -0.3 gives 0.3, above 0.22, so open. A swing that is not
// finite counts as shut.
bool DoorOpenOrGone(const void* vehicle, int door) {
    if (vc::DoorStatus(vehicle, door) > vc::kDoorStatusGoneAbove) return true;
    const float opened = std::fabs(vc::DoorAngle(vehicle, door) - vc::DoorClosedAngle(vehicle, door));
    return core::IsFinite(opened) && opened > kDoorOpenAngle;
}

void* BootFrame(const void* vehicle) {
    void* frame = vc::BootFrame(vehicle);
    return fk::IsPlausiblePtr(frame) ? frame : nullptr;
}

bool ReadBootFramePosition(const void* vehicle, core::Vec3& out) {
    void* frame = BootFrame(vehicle);
    if (!frame || !Readable(frame, host::rwframe::kLocalPosition + 12)) return false;
    const auto& p = host::Field<host::RwV3d>(frame, host::rwframe::kLocalPosition);
    out = {p.x, p.y, p.z};
    return true;
}

int ClassOf(const void* vehicle, bool hasBox, const core::Bounds& box) {
    if (!vc::IsAutomobile(vehicle)) return core::kCargoNone;
    return core::ClassifyModel(host::entity::Model(vehicle), hasBox ? &box : nullptr);
}

// The load space can be seen: the vehicle is visible and its bed open, its windows show it, or
// (automobiles only) its boot or a rear door is opened or gone.
bool IsLoadSpaceVisible(const VehicleHold& hold) {
    const void* vehicle = hold.vehicle;
    if (!IsVisible(vehicle)) return false;
    if (core::IsOpenBedClass(hold.cargoClass) || hold.layout.windowed) return true;
    if (!vc::IsAutomobile(vehicle)) return false;
    if (hold.cargoClass == core::kCargoCar) {
        if (vc::DoorStatus(vehicle, vc::kDoorBoot) > vc::kDoorStatusGoneAbove) return true;
        // The angle of the boot counts only when its frame pointer is plausible; a boot that is
        // gone was already accepted above.
        return BootFrame(vehicle) && DoorOpenOrGone(vehicle, vc::kDoorBoot);
    }
    for (int door : kRearDoors) {
        if (DoorOpenOrGone(vehicle, door)) return true;
    }
    return false;
}

}  // namespace

bool GetVehicleBounds(const void* vehicle, core::Bounds& out) {
    core::Bounds box;
    if (IsValidVehicle(vehicle) && ReadBox(ModelInfo(vehicle), box) && core::IsUsableBox(box)) {
        out = box;
        return true;
    }
    out = core::kDefaultBounds;
    return false;
}

bool GetVehicleDummyPos(const void* vehicle, int index, core::Vec3& out) {
    return IsValidVehicle(vehicle) && ReadDummy(ModelInfo(vehicle), index, out);
}

int ClassifyVehicle(const void* vehicle) {
    if (!IsValidVehicle(vehicle)) return core::kCargoNone;
    core::Bounds box;
    // Other vehicles skip the box read because ClassOf gives them kCargoNone without looking at
    // it.
    const bool hasBox = vc::IsAutomobile(vehicle) && ReadBox(ModelInfo(vehicle), box);
    return ClassOf(vehicle, hasBox, box);
}

core::CargoLayout ComputeCarCapacity(const void* vehicle) { return core::LayoutOfClass(ClassifyVehicle(vehicle)); }

bool IsWindowedCargoVehicle(const void* vehicle) {
    return IsValidVehicle(vehicle) && core::IsWindowedCargoModel(host::entity::Model(vehicle));
}

bool ReadVehicleHold(const void* vehicle, VehicleHold& out) {
    out.vehicle = vehicle;
    if (!ReadEntityTransform(vehicle, out.frame)) return false;
    void* info = ModelInfo(vehicle);
    core::Bounds box;
    const bool hasBox = ReadBox(info, box);
    out.bounds = hasBox && core::IsUsableBox(box) ? box : core::kDefaultBounds;
    // Classed from the box as read, not from out.bounds, so the substituted default box never
    // influences the class.
    out.cargoClass = ClassOf(vehicle, hasBox, box);
    out.layout = core::LoadSpaceInput{};
    out.layout.bounds = out.bounds;
    out.layout.cargoClass = out.cargoClass;
    out.layout.windowed = core::IsWindowedCargoModel(host::entity::Model(vehicle));
    ReadLayoutDummies(info, out.layout);
    out.layout.hasBootFrame = vc::IsAutomobile(vehicle) && ReadBootFramePosition(vehicle, out.layout.bootFrame);
    // Must follow the assignments above: it reads the vehicle, class and windowed flag back from
    // out.
    out.cargoVisible = IsLoadSpaceVisible(out);
    return true;
}

}  // namespace mod_rored
