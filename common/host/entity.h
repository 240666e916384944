// Field layout of host entities (peds, vehicles, objects).
#pragma once
#include "memory.h"
#include "types.h"

namespace host::entity {

constexpr std::uint32_t kMethodTable = 0x00;
constexpr std::uint32_t kPosition = 0x04;    // RwV3d, used when there is no matrix
constexpr std::uint32_t kMatrix = 0x14;      // pointer; right +0, forward +0x10, up +0x20, position +0x30
constexpr std::uint32_t kRenderObject = 0x18;
constexpr std::uint32_t kFlags = 0x1C;       // bit 7 visible
constexpr std::uint32_t kModel = 0x22;       // int16, at most 19999
constexpr std::uint32_t kArea = 0x2F;        // uint8 interior area

constexpr std::uint32_t kMatrixRight = 0x00;
constexpr std::uint32_t kMatrixForward = 0x10;
constexpr std::uint32_t kMatrixUp = 0x20;
constexpr std::uint32_t kMatrixPosition = 0x30;

inline void* Matrix(const void* e) { return Field<void*>(e, kMatrix); }
inline std::int16_t Model(const void* e) { return Field<std::int16_t>(e, kModel); }
inline std::uint8_t Area(const void* e) { return Field<std::uint8_t>(e, kArea); }

}  // namespace host::entity

namespace host::ped {

constexpr std::uint32_t kHealth = 0x540;       // float
constexpr std::uint32_t kVehicleFlags = 0x46D; // bit 0: in a vehicle
constexpr std::uint32_t kVehicle = 0x58C;      // pointer
constexpr std::uint32_t kWeaponSlot = 0x718;

inline float& Health(void* ped) { return Field<float>(ped, kHealth); }
inline bool InVehicle(const void* ped) { return (Field<std::uint8_t>(ped, kVehicleFlags) & 1) != 0; }
inline void* Vehicle(const void* ped) { return Field<void*>(ped, kVehicle); }

}  // namespace host::ped

namespace host::vehicle {

constexpr std::uint32_t kHealth = 0x4C0;  // float

inline float& Health(void* vehicle) { return Field<float>(vehicle, kHealth); }

}  // namespace host::vehicle

namespace host::entity {

constexpr std::uint32_t kHeading = 0x10;  // float radians, used when there is no matrix

}  // namespace host::entity
