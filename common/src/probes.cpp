#include "../probes.h"

#include <windows.h>

#include <cfloat>
#include <cmath>

namespace fk {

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

}  // namespace

bool IsUnreadable(const void* p, std::uint32_t size) { return !IsValidReadPtr(p, size); }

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
