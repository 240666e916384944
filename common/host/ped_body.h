// Ped body state used by corpse handling: head loss, bleed end, headings, skeleton settling.
#pragma once
#include "memory.h"

namespace host::pedbody {

constexpr std::uint32_t kStateFlagsA = 0x46C;     // bit 0x04 cleared while a corpse is stored
constexpr std::uint8_t kStateA_StoredClear = 0x04;
constexpr std::uint32_t kStateFlagsB = 0x46D;     // bit 0x80: the head is gone
constexpr std::uint8_t kStateB_Headless = 0x80;
constexpr std::uint32_t kStateFlagsC = 0x472;     // bit 0x08 cleared by the trunk lock
constexpr std::uint8_t kStateC_LockClear = 0x08;
constexpr std::uint32_t kStateFlagsD = 0x478;     // bit 0x20: bleeding has ended
constexpr std::uint8_t kStateD_BleedEnded = 0x20;

constexpr std::uint32_t kCurrentHeading = 0x558;  // float, radians
constexpr std::uint32_t kAimedHeading = 0x55C;    // float, radians

// Settle a corpse's skeleton before its pose is frozen or forced: both, in this order.
constexpr Addr kSettleSkeletonFirst = 0x5E3FF0;
constexpr Addr kSettleSkeletonSecond = 0x5E1950;

using PedRoutineFn = void(HOST_THISCALL*)(void* ped);

inline std::uint8_t& Flags(void* ped, std::uint32_t offset) { return Field<std::uint8_t>(ped, offset); }
inline bool IsHeadless(void* ped) { return (Flags(ped, kStateFlagsB) & kStateB_Headless) != 0; }
inline bool HasBleedEnded(void* ped) { return (Flags(ped, kStateFlagsD) & kStateD_BleedEnded) != 0; }
inline void EndBleed(void* ped) { Flags(ped, kStateFlagsD) |= kStateD_BleedEnded; }

inline void SetHeadings(void* ped, float heading) {
    Field<float>(ped, kCurrentHeading) = heading;
    Field<float>(ped, kAimedHeading) = heading;
}

inline void SettleSkeleton(void* ped) {
    Routine<PedRoutineFn>(kSettleSkeletonFirst)(ped);
    Routine<PedRoutineFn>(kSettleSkeletonSecond)(ped);
}

}  // namespace host::pedbody
