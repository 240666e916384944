// Ped body state used by corpse handling: head loss, bleed end, headings, skeleton settling.
#pragma once
#include "memory.h"
#include "ped_state.h"

namespace host::pedbody {

// Bits of the ped's state flags word (host::ped::kStateFlags, +0x46C).
constexpr std::uint32_t kStoredCorpseClearBit = 0x04;  // cleared while a corpse is stored
constexpr std::uint32_t kHeadlessBit = 0x8000;         // byte +0x46D bit 0x80: the head is gone
// Byte flags further on.
constexpr std::uint32_t kLockFlags = 0x472;            // bit 0x08 cleared by the trunk lock
constexpr std::uint8_t kLockClearBit = 0x08;
constexpr std::uint32_t kBleedFlags = 0x478;           // bit 0x20: bleeding has ended
constexpr std::uint8_t kBleedEndedBit = 0x20;

// Entity heading (float, radians) beside the position at +0x04, used when there is no matrix.
constexpr std::uint32_t kHeadingWithoutMatrix = 0x10;

// Settle a corpse's skeleton before its pose is frozen or forced: both, in this order.
constexpr Addr kSettleSkeletonFirst = 0x5E3FF0;
constexpr Addr kSettleSkeletonSecond = 0x5E1950;

using PedRoutineFn = void(HOST_THISCALL*)(void* ped);

inline std::uint32_t& StateFlags(void* ped) { return Field<std::uint32_t>(ped, ped::kStateFlags); }
inline bool IsHeadless(void* ped) { return (StateFlags(ped) & kHeadlessBit) != 0; }
inline void ClearStoredCorpseBit(void* ped) { StateFlags(ped) &= ~kStoredCorpseClearBit; }
inline void ClearLockBit(void* ped) { Field<std::uint8_t>(ped, kLockFlags) &= static_cast<std::uint8_t>(~kLockClearBit); }
inline bool HasBleedEnded(void* ped) { return (Field<std::uint8_t>(ped, kBleedFlags) & kBleedEndedBit) != 0; }
inline void EndBleed(void* ped) { Field<std::uint8_t>(ped, kBleedFlags) |= kBleedEndedBit; }

inline void SetHeadings(void* ped, float heading) {
    Field<float>(ped, ped::kCurrentHeading) = heading;
    Field<float>(ped, ped::kTargetHeading) = heading;
}

inline void SettleSkeleton(void* ped) {
    Routine<PedRoutineFn>(kSettleSkeletonFirst)(ped);
    Routine<PedRoutineFn>(kSettleSkeletonSecond)(ped);
}

}  // namespace host::pedbody
