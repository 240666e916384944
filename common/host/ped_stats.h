// Ped health limit and weapon ammunition.
#pragma once
#include "entity.h"

namespace host::ped {

constexpr std::uint32_t kMaxHealth = 0x544;         // float
constexpr std::uint32_t kSlotTotalAmmo = 0x5AC;     // uint32 of slot 0; the next slot 0x1C further
constexpr std::uint32_t kWeaponSlotStride = 0x1C;

inline float MaxHealth(const void* ped) { return Field<float>(ped, kMaxHealth); }
inline int ActiveWeaponSlot(const void* ped) { return Field<std::uint8_t>(ped, kWeaponSlot); }
// Total ammunition of weapon slot `slot`.
inline std::uint32_t SlotTotalAmmo(const void* ped, int slot) {
    return Field<std::uint32_t>(ped, kSlotTotalAmmo + static_cast<std::uint32_t>(slot) * kWeaponSlotStride);
}

}  // namespace host::ped
