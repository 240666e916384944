// Memory probes that remember the regions they asked about. One VirtualQuery answer covers its
// whole region, so a pass over many host objects lying in a few regions asks the system a few
// times only. Only valid while the host releases no memory: a cache lives for one stretch of a
// host frame and is cleared before the host runs again.
#pragma once
#include <cstdint>

#include "common/probes.h"

namespace fk {

class ProbeCache {
public:
    static constexpr int kRegions = 16;

    // The same answers as IsValidReadPtr and IsValidWritePtr.
    bool IsReadable(const void* p, std::uint32_t size);
    bool IsWritable(void* p, std::uint32_t size);
    void Clear() { count_ = 0; }

private:
    // The remembered region holding `addr`, else a new answer (the oldest entry makes room);
    // null when the system gives none.
    const MemoryRegion* RegionOf(std::uintptr_t addr);

    MemoryRegion regions_[kRegions] = {};
    int count_ = 0;
    int next_ = 0;
};

}  // namespace fk
