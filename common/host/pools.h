// Entity pools: {objects, flags (byte per slot, bit 7 = free), int size}, and the probes that
// decide whether an object is a live slot of one.
#pragma once
#include <cstdint>

#include "memory.h"

namespace host::pools {

struct Pool {
    std::uint8_t* objects;
    std::uint8_t* flags;
    std::int32_t size;
};

constexpr Addr kPedPool = 0xB74490;
constexpr Addr kVehiclePool = 0xB74494;
constexpr Addr kObjectPool = 0xB7449C;

constexpr std::uint32_t kPedSlot = 1988;      // 0x7C4
constexpr std::uint32_t kVehicleSlot = 2584;  // 0xA18
constexpr std::uint32_t kObjectSlot = 412;

// Largest pool size a probe accepts unless a caller names a smaller one.
constexpr std::int32_t kMaxPoolSize = 65536;
// Largest ped pool every ped probe accepts: far above the host's own pool, room for a raised
// limit.
constexpr std::int32_t kMaxPedPoolSize = 4096;

inline Pool* const* PedPool() { return reinterpret_cast<Pool* const*>(kPedPool); }
inline Pool* const* VehiclePool() { return reinterpret_cast<Pool* const*>(kVehiclePool); }
inline Pool* const* ObjectPool() { return reinterpret_cast<Pool* const*>(kObjectPool); }

// `object` is a live slot of the pool: object, pool and both arrays above 0xFFFF, 1 <= size <=
// `maxSize`, in range, aligned to the slot size, flag bit 7 clear.
bool IsLiveSlot(Pool* const* pool, const void* object, std::uint32_t slotSize, std::int32_t maxSize = kMaxPoolSize);
// A live slot holding an entity: method table above 0x3FFFFF and model index at +0x22 at most
// 19999.
bool IsLiveEntity(Pool* const* pool, const void* object, std::uint32_t slotSize, std::int32_t maxSize = kMaxPoolSize);

inline bool IsLivePed(const void* ped) { return IsLiveEntity(PedPool(), ped, kPedSlot, kMaxPedPoolSize); }
inline bool IsLiveVehicle(const void* vehicle) { return IsLiveEntity(VehiclePool(), vehicle, kVehicleSlot); }
inline bool IsLiveObject(const void* object) { return IsLiveEntity(ObjectPool(), object, kObjectSlot); }
// The slot tests alone, for callers that read no entity fields before their own checks.
inline bool IsLivePedSlot(const void* ped) { return IsLiveSlot(PedPool(), ped, kPedSlot, kMaxPedPoolSize); }
inline bool IsLiveObjectSlot(const void* object) { return IsLiveSlot(ObjectPool(), object, kObjectSlot); }

}  // namespace host::pools
