// Ped fields for what a ped is attached to and how the skeleton update treats it, its task
// record, who created it, and a turret gunner's seat on its vehicle.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::pedlink {

constexpr std::uint32_t kSkipPoseFlags = 0x1E;     // uint8; bit 0x80: a forced pose is not applied
constexpr std::uint8_t kSkipPoseBit = 0x80;
constexpr std::uint32_t kAttachedTo = 0xFC;        // pointer (vehicle or object); non-null while attached
constexpr std::uint32_t kPedType = 0x598;          // uint8
constexpr std::uint32_t kTaskRecord = 0x47C;       // pointer; its task pointers at +4 .. +0x10
constexpr std::uint32_t kTaskSlotFirst = 0x04;
constexpr int kTaskSlots = 4;
constexpr std::uint32_t kCreatedBy = 0x484;        // uint8; 2 = created by a mission script
constexpr std::uint8_t kCreatedByMission = 2;

// While any of these is set, a stored turret transform is not applied that frame.
constexpr std::uint32_t kTurretBusyFlagsA = 0x46E;
constexpr std::uint8_t kTurretBusyBitA = 0x01;
constexpr std::uint32_t kTurretBusyFlagsB = 0x46C;
constexpr std::uint8_t kTurretBusyBitB = 0x10;
constexpr std::uint32_t kTurretBusyValue = 0x71C;  // int32

constexpr std::uint32_t kAttachOffset = 0x76C;     // RwV3d, in the vehicle's frame

inline bool SkipsPose(const void* ped) { return (Field<std::uint8_t>(ped, kSkipPoseFlags) & kSkipPoseBit) != 0; }
inline void* AttachedTo(const void* ped) { return Field<void*>(ped, kAttachedTo); }
inline std::uint8_t PedType(const void* ped) { return Field<std::uint8_t>(ped, kPedType); }
inline void* TaskRecord(const void* ped) { return Field<void*>(ped, kTaskRecord); }
inline bool IsMissionPed(const void* ped) { return Field<std::uint8_t>(ped, kCreatedBy) == kCreatedByMission; }
inline bool IsTurretBusy(const void* ped) {
    return (Field<std::uint8_t>(ped, kTurretBusyFlagsA) & kTurretBusyBitA) != 0 ||
           (Field<std::uint8_t>(ped, kTurretBusyFlagsB) & kTurretBusyBitB) != 0 ||
           Field<std::int32_t>(ped, kTurretBusyValue) != 0;
}
inline RwV3d& AttachOffset(void* ped) { return Field<RwV3d>(ped, kAttachOffset); }

}  // namespace host::pedlink
