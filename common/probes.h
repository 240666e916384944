// Probes for host pointers, floats and memory regions (pool slots: host/pools.h).
#pragma once
#include <cstdint>

namespace fk {

// 0x10000 <= p < 0x7FFF0000.
inline bool IsPlausiblePtr(std::uintptr_t p) { return p - 0x10000u <= 0x7FFDFFFFu; }
inline bool IsPlausiblePtr(const void* p) { return IsPlausiblePtr(reinterpret_cast<std::uintptr_t>(p)); }

// |v| <= FLT_MAX: rejects NaN and infinity.
bool IsFiniteHostFloat(float v);

// True when [p, p + size) is not entirely readable committed memory.
bool IsUnreadable(const void* p, std::uint32_t size);
bool IsValidReadPtr(const void* p, std::uint32_t size);
bool IsValidWritePtr(void* p, std::uint32_t size);

// True when s is a readable string whose terminator lies within its first limit bytes.
// Probes page by page, so a string ending just before an unreadable page passes.
bool IsReadableString(const char* s, std::uint32_t limit);

// The memory region holding `p` as the system reports it: [base, end) with one state and
// protection throughout. False when the system gives no answer (beyond the address space).
struct MemoryRegion {
    std::uintptr_t base;
    std::uintptr_t end;
    bool readable;  // committed, neither no-access nor guard
    bool writable;  // readable and read-write or write-copy
};
bool QueryRegion(const void* p, MemoryRegion& out);

}  // namespace fk
