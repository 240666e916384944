/*
 * Decides whether a pointer names an occupied slot of a host pool, by arithmetic on the pool's
 * object array and a look at the slot's flag byte. The entity test builds on the slot test and
 * then checks two fields of the object itself.
 */
#include "../host/pools.h"

#include <cstring>

namespace host::pools {

namespace {

constexpr std::uintptr_t kLowestObject = 0xFFFF;
constexpr std::uint32_t kLowestMethodTable = 0x3FFFFF;
constexpr std::int16_t kHighestModel = 19999;
constexpr std::uint32_t kModelOffset = 0x22;
constexpr std::uint8_t kSlotFree = 0x80;

}  // namespace

bool IsLiveSlot(Pool* const* poolPointer, const void* object, std::uint32_t slotSize, std::int32_t maxSize) {
    const auto obj = reinterpret_cast<std::uintptr_t>(object);
    const auto poolAddr = reinterpret_cast<std::uintptr_t>(poolPointer);
    if (obj <= kLowestObject || poolAddr <= kLowestObject || slotSize == 0) return false;
    const Pool* pool = *poolPointer;
    if (reinterpret_cast<std::uintptr_t>(pool) <= kLowestObject) return false;
    const auto objects = reinterpret_cast<std::uintptr_t>(pool->objects);
    const auto flags = reinterpret_cast<std::uintptr_t>(pool->flags);
    if (objects <= kLowestObject || flags <= kLowestObject) return false;
    if (pool->size < 1 || pool->size > maxSize) return false;
    if (obj < objects) return false;
    const std::uintptr_t offset = obj - objects;
    // With 0x100-byte slots from 0x500000, object 0x500200 is slot 2, while 0x500210 points into a
    // slot and is refused.
    if (offset % slotSize != 0) return false;
    const std::uintptr_t index = offset / slotSize;
    if (index >= static_cast<std::uintptr_t>(pool->size)) return false;
    // Only the top bit decides; the other flag bits are ignored.
    return (pool->flags[index] & kSlotFree) == 0;
}

bool IsLiveEntity(Pool* const* pool, const void* object, std::uint32_t slotSize, std::int32_t maxSize) {
    // Must come first: it places the object inside the pool's array before its fields are read.
    if (!IsLiveSlot(pool, object, slotSize, maxSize)) return false;
    std::uint32_t methodTable;
    std::int16_t model;
    std::memcpy(&methodTable, object, sizeof methodTable);
    std::memcpy(&model, static_cast<const std::uint8_t*>(object) + kModelOffset, sizeof model);
    return methodTable > kLowestMethodTable && model <= kHighestModel;
}

}  // namespace host::pools
