// Ped and vehicle fields used for camera framing and aiming.
#pragma once
#include "entity.h"
#include "memory.h"

namespace host::ped {

constexpr std::uint32_t kStateFlags = 0x46C;        // uint32; bit 8 (0x100): in a vehicle
constexpr std::uint32_t kInVehicleFlag = 0x100;
constexpr std::uint32_t kCurrentHeading = 0x558;    // float, radians
constexpr std::uint32_t kTargetHeading = 0x55C;     // float, radians
constexpr std::uint32_t kWeapons = 0x5A0;           // 13 slots of 28 bytes; int32 weapon type first
constexpr std::uint32_t kWeaponStride = 28;
constexpr int kWeaponSlots = 13;

inline std::uint8_t ActiveWeaponSlot(const void* ped) { return Field<std::uint8_t>(ped, kWeaponSlot); }
inline std::int32_t WeaponTypeInSlot(const void* ped, int slot) {
    return Field<std::int32_t>(ped, kWeapons + kWeaponStride * static_cast<std::uint32_t>(slot));
}

}  // namespace host::ped

namespace host::vehicle {

constexpr std::uint32_t kClassValue = 0x594;  // int32; 3 and 4 are aircraft classes

}  // namespace host::vehicle
