// Start and stop of the spray tags: the render redirection and the tag textures.
#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module.h"
#include "spray/render_hook.h"
#include "spray/spray_state.h"
#include "spray/tag_textures.h"

namespace mod_spray {

namespace {

namespace s = host::sites;

void* HookAddress() { return reinterpret_cast<void*>(&Hook_RenderSprays); }

void Install() {
    if (g_renderHook.installed) return;
    const bool installed = fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength,
                                                  s::kSprayRenderRoutine, HookAddress(), g_renderHook) ||
                           fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength,
                                                  s::kSprayRenderFallbackRoutine, HookAddress(), g_renderHook);
    g_module.Installed(installed, s::kEffectsRangeStart);
}

bool Start() {
    if (!host::version::IsUs10()) return false;
    core::ResetTexCache(g_texCache);
    Install();
    return true;
}

void Stop(fk::frame::StopCause) {
    g_renderHook.Unchain(HookAddress());
    fk::frame::ModuleLock lock(g_module);
    // The host keeps running after an unload: the textures this module made go with it.
    ReleaseTagTexturesLocked();
}

}  // namespace

fk::frame::Module g_module("spray", fk::frame::AttachStep::kSpray, fk::frame::DetachStep::kSpray,
                           &Start, &Stop);

}  // namespace mod_spray
