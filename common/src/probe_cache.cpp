/*
 * Answers access probes from up to sixteen remembered memory regions, asking QueryRegion when none
 * holds the address. Both probes get their region from RegionOf and then check access and length.
 */
#include "../probe_cache.h"

namespace fk {

namespace {

constexpr std::uintptr_t kLowestObject = 0xFFFF;

// [addr, addr + size) lies inside a region that satisfies the wanted access.
bool Covers(const MemoryRegion& r, std::uintptr_t addr, std::uint32_t size) {
    // Subtracting from the end avoids addr + size, which could overflow.
    return r.end >= addr && r.end - addr >= size;
}

}  // namespace

const MemoryRegion* ProbeCache::RegionOf(std::uintptr_t addr) {
    for (int i = 0; i < count_; ++i) {
        if (addr >= regions_[i].base && addr < regions_[i].end) return &regions_[i];
    }
    MemoryRegion fresh;
    if (!QueryRegion(reinterpret_cast<const void*>(addr), fresh) || fresh.end <= fresh.base) return nullptr;
    const int slot = count_ < kRegions ? count_++ : next_;
    // Filling the last slot sets next_ to 0, from where replacement goes round in order of age,
    // also after Clear.
    if (count_ == kRegions) next_ = (slot + 1) % kRegions;
    regions_[slot] = fresh;
    // The pointer holds until the next lookup, which may overwrite this entry.
    return &regions_[slot];
}

bool ProbeCache::IsReadable(const void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr <= kLowestObject) return false;
    const MemoryRegion* r = RegionOf(addr);
    return r && r->readable && Covers(*r, addr, size);
}

bool ProbeCache::IsWritable(void* p, std::uint32_t size) {
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr <= kLowestObject || size == 0) return false;
    const MemoryRegion* r = RegionOf(addr);
    return r && r->writable && Covers(*r, addr, size);
}

}  // namespace fk
