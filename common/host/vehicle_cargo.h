// Vehicle model data and the vehicle fields corpse storage reads: collision box, dummies, type
// fields, doors and the boot frame.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::vehicle_cargo {

// Model info pointers by model index; +0x14 collision model (box min x, y, z, max x, y, z at its
// start); +0x5C vehicle structure whose first entries are the dummy positions (RwV3d, local).
constexpr Addr kModelInfoTable = 0xA9B0C8;
constexpr std::uint32_t kModelInfoCollision = 0x14;
constexpr std::uint32_t kModelInfoVehicleStruct = 0x5C;
constexpr int kModelCount = 20000;

// Dummy indices of the vehicle structure.
constexpr int kDummyRearLights = 1;
constexpr int kDummyFrontSeats = 4;
constexpr int kDummyRearSeats = 5;

// Type fields: an ordinary automobile has +0x590 == 0 and +0x594 in 0..1.
constexpr std::uint32_t kVehicleClass = 0x590;
constexpr std::uint32_t kVehicleSubClass = 0x594;

// Doors: status byte at +0x5A9 + d (> 3: the door is gone); closed angle +0x5BC + 24·d and
// current angle +0x5C4 + 24·d (floats). d = 1 boot, 4 and 5 rear doors.
constexpr std::uint32_t kDoorStatus = 0x5A9;
constexpr std::uint32_t kDoorClosedAngle = 0x5BC;
constexpr std::uint32_t kDoorAngle = 0x5C4;
constexpr std::uint32_t kDoorStride = 24;
constexpr int kDoorBoot = 1;
constexpr std::uint8_t kDoorStatusGoneAbove = 3;

constexpr std::uint32_t kBootFrame = 0x68C;  // pointer

inline void* const* ModelInfoTable() { return reinterpret_cast<void* const*>(kModelInfoTable); }
inline std::int32_t VehicleClass(const void* v) { return Field<std::int32_t>(v, kVehicleClass); }
inline std::int32_t VehicleSubClass(const void* v) { return Field<std::int32_t>(v, kVehicleSubClass); }
inline std::uint8_t DoorStatus(const void* v, int door) { return Field<std::uint8_t>(v, kDoorStatus + door); }
inline float DoorClosedAngle(const void* v, int door) {
    return Field<float>(v, kDoorClosedAngle + kDoorStride * door);
}
inline float DoorAngle(const void* v, int door) { return Field<float>(v, kDoorAngle + kDoorStride * door); }
inline void* BootFrame(const void* v) { return Field<void*>(v, kBootFrame); }

}  // namespace host::vehicle_cargo
