// Entity pools: {objects, flags (byte per slot, bit 7 = free), int size}.
#pragma once
#include "../probes.h"
#include "memory.h"

namespace host::pools {

constexpr Addr kPedPool = 0xB74490;
constexpr Addr kVehiclePool = 0xB74494;
constexpr Addr kObjectPool = 0xB7449C;

constexpr std::uint32_t kPedSlot = 1988;      // 0x7C4
constexpr std::uint32_t kVehicleSlot = 2584;  // 0xA18
constexpr std::uint32_t kObjectSlot = 412;

inline fk::HostPool* const* PedPool() { return reinterpret_cast<fk::HostPool* const*>(kPedPool); }
inline fk::HostPool* const* VehiclePool() { return reinterpret_cast<fk::HostPool* const*>(kVehiclePool); }
inline fk::HostPool* const* ObjectPool() { return reinterpret_cast<fk::HostPool* const*>(kObjectPool); }

inline bool IsLivePed(const void* ped) { return fk::IsValidPoolSlot(ped, PedPool(), kPedSlot); }
inline bool IsLiveVehicle(const void* vehicle) { return fk::IsValidPoolSlot(vehicle, VehiclePool(), kVehicleSlot); }
inline bool IsLiveObject(const void* object) { return fk::IsValidPoolSlot(object, ObjectPool(), kObjectSlot); }

}  // namespace host::pools
