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

StepProbes::StepProbes() : saved_(g_active) {
    g_stepCache.Clear();
    g_active = &g_stepCache;
}

StepProbes::~StepProbes() { g_active = saved_; }

RenderProbes::RenderProbes(bool fresh) : saved_(g_active) {
    if (fresh) g_renderCache.Clear();
    g_active = &g_renderCache;
}

RenderProbes::~RenderProbes() { g_active = saved_; }

ScriptProbes::ScriptProbes(bool fresh) : saved_(g_active) {
    if (fresh) g_scriptCache.Clear();
    g_active = &g_scriptCache;
}

ScriptProbes::~ScriptProbes() { g_active = saved_; }

void ForgetFrameProbes() {
    g_renderCache.Clear();
    g_scriptCache.Clear();
}

}  // namespace mod_rored
