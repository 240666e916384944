// Probes for host pointers, floats, pool slots and memory regions.
#pragma once
#include <cstdint>

namespace fk {

// 0x10000 <= p < 0x7FFF0000.
inline bool IsPlausiblePtr(std::uintptr_t p) { return p - 0x10000u <= 0x7FFDFFFFu; }
inline bool IsPlausiblePtr(const void* p) { return IsPlausiblePtr(reinterpret_cast<std::uintptr_t>(p)); }

// |v| <= FLT_MAX: rejects NaN and infinity.
bool IsFiniteHostFloat(float v);

// The host's pool header: objects, one flag byte per slot (bit 7 = free), slot count.
struct HostPool {
    std::uint8_t* objects;
    std::uint8_t* flags;
    std::int32_t size;
};

constexpr std::int32_t kPoolSizeLimit = 65536;

// The object is a live slot of the pool: in range, aligned to the slot size, flag bit 7 clear,
// method table above 0x3FFFFF and model index at +0x22 at most 19999.
bool IsValidPoolSlot(const void* object, HostPool* const* poolPointer, std::uint32_t slotSize,
                     std::int32_t maxPoolSize = kPoolSizeLimit);
// The same without the method-table and model tests.
bool IsValidPoolEntity(HostPool* const* poolPointer, const void* object, std::uint32_t slotSize,
                       std::int32_t maxPoolSize = kPoolSizeLimit);

// True when [p, p + size) is not entirely readable committed memory.
bool RoredIsBadReadPtr(const void* p, std::uint32_t size);
bool IsValidReadPtr(const void* p, std::uint32_t size);
bool IsValidWritePtr(void* p, std::uint32_t size);

}  // namespace fk
