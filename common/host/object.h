// Fields of placed world objects, the placement heading of entities without a matrix, and the
// ped stance bits the security cameras read.
#pragma once
#include "memory.h"

namespace host::object {

constexpr std::uint32_t kDamageEffect = 0x144;        // uint8
constexpr std::uint32_t kWeaponDamageMarker = 0x148;  // uint8; a weapon hit overwrites it
constexpr std::uint32_t kHealth = 0x154;              // float

constexpr std::int16_t kSecurityCameraModel = 3180;
constexpr std::int16_t kSecurityCameraAltModel = 1616;

}  // namespace host::object

namespace host::placement {

constexpr std::uint32_t kHeading = 0x10;  // float radians, beside the position at +0x04

}  // namespace host::placement

namespace host::pedstance {

constexpr std::uint32_t kStanceFlags = 0x46F;
constexpr std::uint8_t kCrouchingBit = 0x04;

inline bool IsCrouching(const void* ped) { return (Field<std::uint8_t>(ped, kStanceFlags) & kCrouchingBit) != 0; }

}  // namespace host::pedstance
