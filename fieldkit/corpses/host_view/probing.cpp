/*
 * Answers whether host memory can be read or written through the selected probe cache, or straight
 * from the system when none is selected. A CachedProbes object selects a cache for its lifetime
 * and then puts the previous one back, so scopes nest when they end in reverse order.
 */
#include "corpses/host_view/probing.h"

#include "common/probe_cache.h"
#include "common/probes.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

fk::ProbeCache g_stepCache;
fk::ProbeCache g_renderCache;
fk::ProbeCache g_scriptCache;
fk::ProbeCache* g_active = nullptr;

}  // namespace

bool Readable(const void* p, std::uint32_t size) {
    return g_active ? g_active->IsReadable(p, size) : fk::IsValidReadPtr(p, size);
}

bool Writable(void* p, std::uint32_t size) {
    return g_active ? g_active->IsWritable(p, size) : fk::IsValidWritePtr(p, size);
}

CachedProbes::CachedProbes(ProbeScope scope, bool fresh) : saved_(g_active) {
    fk::ProbeCache& cache = scope == ProbeScope::kStep     ? g_stepCache
                            : scope == ProbeScope::kRender ? g_renderCache
                                                           : g_scriptCache;
    if (fresh) cache.Clear();
    g_active = &cache;
}

CachedProbes::~CachedProbes() { g_active = saved_; }

void ForgetFrameProbes() {
    // The step cache is not cleared here; only a scope opened with fresh does that.
    g_renderCache.Clear();
    g_scriptCache.Clear();
}

}  // namespace mod_rored
