// Vehicle model data and the vehicle fields corpse storage reads: collision box, dummies, type
// fields, doors and the boot frame.
#pragma once
#include "collision.h"
#include "memory.h"
#include "rwframe.h"
#include "types.h"
#include "vehicle_class.h"

namespace host::vehicle_cargo {

// Model info pointers by model index; collision model at collision::kModelInfoColModel (box
// min x, y, z, max x, y, z at its start); +0x5C vehicle structure whose first entries are the
// dummy positions (RwV3d, local).
constexpr Addr kModelInfoTable = 0xA9B0C8;
constexpr std::uint32_t kModelInfoVehicleStruct = 0x5C;
constexpr int kModelCount = 20000;

// Dummy indices of the vehicle structure.
constexpr int kDummyRearLights = 1;
constexpr int kDummyFrontSeats = 4;
constexpr int kDummyRearSeats = 5;

// An ordinary automobile: class (vehicle::kClass) 0 and subclass (vehicle::kSubclass) 0..1.
inline bool IsAutomobile(const void* v) { return vehicle::Class(v) == 0 && vehicle::Subclass(v) <= 1; }

// Doors: status byte at +0x5A9 + d (> 3: the door is gone); closed angle +0x5BC + 24·d and
// current angle +0x5C4 + 24·d (floats). d = 1 boot, 4 and 5 rear doors.
constexpr std::uint32_t kDoorStatus = 0x5A9;
constexpr std::uint32_t kDoorClosedAngle = 0x5BC;
constexpr std::uint32_t kDoorAngle = 0x5C4;
constexpr std::uint32_t kDoorStride = 24;
constexpr int kDoorBoot = 1;
constexpr std::uint8_t kDoorStatusGoneAbove = 3;

// The boot's frame (pointer); its local position (rwframe::kLocalPosition) is in vehicle space.
constexpr std::uint32_t kBootFrame = 0x68C;

inline void* const* ModelInfoTable() { return reinterpret_cast<void* const*>(kModelInfoTable); }
inline std::uint8_t DoorStatus(const void* v, int door) { return Field<std::uint8_t>(v, kDoorStatus + door); }
inline float DoorClosedAngle(const void* v, int door) {
    return Field<float>(v, kDoorClosedAngle + kDoorStride * door);
}
inline float DoorAngle(const void* v, int door) { return Field<float>(v, kDoorAngle + kDoorStride * door); }
inline void* BootFrame(const void* v) { return Field<void*>(v, kBootFrame); }

}  // namespace host::vehicle_cargo
