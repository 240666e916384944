/*
 * Checks addresses by asking VirtualQuery for the state and protection of the region around them,
 * without touching the memory itself. The range probes need the whole range inside one such
 * region, while the string probe moves from region to region and reads the bytes. An answer
 * describes the moment of the call and says nothing about later changes.
 */
#include "../probes.h"

#include <windows.h>

#include <cfloat>
#include <cmath>

namespace fk {

// Comparisons with NaN are false, so one test rejects it together with both infinities.
bool IsFiniteHostFloat(float v) { return std::fabs(v) <= FLT_MAX; }

namespace {

constexpr std::uintptr_t kLowestObject = 0xFFFF;

bool QueryCommitted(const void* p, MEMORY_BASIC_INFORMATION& info) {
    if (VirtualQuery(p, &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT) return false;
    return (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
}

std::uintptr_t RegionEnd(const MEMORY_BASIC_INFORMATION& info) {
    return reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
}

bool IsWritableProtection(DWORD protect) {
    // The low byte holds the basic protection; modifiers such as PAGE_GUARD lie above it and would
    // spoil the match.
    switch (protect & 0xFF) {
        case PAGE_READWRITE:
        case PAGE_WRITECOPY:
        case PAGE_EXECUTE_READWRITE:
        case PAGE_EXECUTE_WRITECOPY:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool QueryRegion(const void* p, MemoryRegion& out) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(p, &info, sizeof info) == 0) return false;
    out.base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
    out.end = RegionEnd(info);
    out.readable = info.State == MEM_COMMIT && (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
    out.writable = out.readable && IsWritableProtection(info.Protect);
    return true;
}

bool IsUnreadable(const void* p, std::uint32_t size) { return !IsValidReadPtr(p, size); }

bool IsValidReadPtr(const void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr <= kLowestObject) return false;
    MEMORY_BASIC_INFORMATION info;
    if (!QueryCommitted(p, info)) return false;
    const std::uintptr_t end = RegionEnd(info);
    // With addr 0x401FF0 and a region end of 0x402000, a size of 0x10 passes and 0x11 fails, even
    // if the next region is readable.
    return end >= addr && end - addr >= size;
}

bool IsValidWritePtr(void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    // Unlike the read probe, this one refuses a size of 0.
    if (addr <= kLowestObject || size == 0) return false;
    MEMORY_BASIC_INFORMATION info;
    if (!QueryCommitted(p, info)) return false;
    if (!IsWritableProtection(info.Protect)) return false;
    const std::uintptr_t end = RegionEnd(info);
    return end >= addr && end - addr >= size;
}

bool IsReadableString(const char* s, std::uint32_t limit) {
    auto addr = reinterpret_cast<std::uintptr_t>(s);
    if (addr <= kLowestObject) return false;
    std::uint32_t scanned = 0;
    while (scanned < limit) {
        MEMORY_BASIC_INFORMATION info;
        // Each region is queried before its first byte is read, and scanned counts on across
        // regions.
        if (!QueryCommitted(reinterpret_cast<const void*>(addr), info)) return false;
        const std::uintptr_t end = RegionEnd(info);
        for (; addr < end && scanned < limit; ++addr, ++scanned) {
            if (*reinterpret_cast<const char*>(addr) == '\0') return true;
        }
        if (addr == 0) return false;  // wrapped past the top of the address space
    }
    return false;
}

}  // namespace fk
