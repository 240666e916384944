#include "../probes.h"

#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace fk {

bool IsFiniteHostFloat(float v) { return std::fabs(v) <= FLT_MAX; }

namespace {

constexpr std::uintptr_t kLowestObject = 0xFFFF;
constexpr std::uint32_t kLowestMethodTable = 0x3FFFFF;
constexpr std::int16_t kHighestModel = 19999;
constexpr std::uint8_t kSlotFree = 0x80;

bool IsLiveSlot(HostPool* const* poolPointer, const void* object, std::uint32_t slotSize,
                std::int32_t maxPoolSize) {
    const auto obj = reinterpret_cast<std::uintptr_t>(object);
    const auto poolAddr = reinterpret_cast<std::uintptr_t>(poolPointer);
    if (obj <= kLowestObject || poolAddr <= kLowestObject || slotSize == 0) return false;
    const HostPool* pool = *poolPointer;
    if (reinterpret_cast<std::uintptr_t>(pool) <= kLowestObject) return false;
    const auto objects = reinterpret_cast<std::uintptr_t>(pool->objects);
    const auto flags = reinterpret_cast<std::uintptr_t>(pool->flags);
    if (objects <= kLowestObject || flags <= kLowestObject) return false;
    if (pool->size < 1 || pool->size > maxPoolSize) return false;
    if (obj < objects) return false;
    const std::uintptr_t offset = obj - objects;
    if (offset % slotSize != 0) return false;
    const std::uintptr_t index = offset / slotSize;
    if (index >= static_cast<std::uintptr_t>(pool->size)) return false;
    return (pool->flags[index] & kSlotFree) == 0;
}

}  // namespace

bool IsValidPoolEntity(HostPool* const* poolPointer, const void* object, std::uint32_t slotSize,
                       std::int32_t maxPoolSize) {
    return IsLiveSlot(poolPointer, object, slotSize, maxPoolSize);
}

bool IsValidPoolSlot(const void* object, HostPool* const* poolPointer, std::uint32_t slotSize,
                     std::int32_t maxPoolSize) {
    if (!IsLiveSlot(poolPointer, object, slotSize, maxPoolSize)) return false;
    std::uint32_t methodTable;
    std::int16_t model;
    std::memcpy(&methodTable, object, sizeof methodTable);
    std::memcpy(&model, static_cast<const std::uint8_t*>(object) + 0x22, sizeof model);
    return methodTable > kLowestMethodTable && model <= kHighestModel;
}

namespace {

bool QueryCommitted(const void* p, MEMORY_BASIC_INFORMATION& info) {
    if (VirtualQuery(p, &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT) return false;
    return (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
}

std::uintptr_t RegionEnd(const MEMORY_BASIC_INFORMATION& info) {
    return reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
}

}  // namespace

bool RoredIsBadReadPtr(const void* p, std::uint32_t size) { return !IsValidReadPtr(p, size); }

bool IsValidReadPtr(const void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr <= kLowestObject) return false;
    MEMORY_BASIC_INFORMATION info;
    if (!QueryCommitted(p, info)) return false;
    const std::uintptr_t end = RegionEnd(info);
    return end >= addr && end - addr >= size;
}

bool IsValidWritePtr(void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr <= kLowestObject || size == 0) return false;
    MEMORY_BASIC_INFORMATION info;
    if (!QueryCommitted(p, info)) return false;
    switch (info.Protect & 0xFF) {
        case PAGE_READWRITE:
        case PAGE_WRITECOPY:
        case PAGE_EXECUTE_READWRITE:
        case PAGE_EXECUTE_WRITECOPY:
            break;
        default:
            return false;
    }
    const std::uintptr_t end = RegionEnd(info);
    return end >= addr && end - addr >= size;
}

}  // namespace fk
