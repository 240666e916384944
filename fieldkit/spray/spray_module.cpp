// Start and stop of the spray tags: the lock, the render redirection and the tag textures.
#include <windows.h>

#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module_registry.h"
#include "spray/render_hook.h"
#include "spray/spray_state.h"
#include "spray/tag_textures.h"

namespace mod_spray {

namespace {

namespace s = host::sites;

void* HookAddress() { return reinterpret_cast<void*>(&Hook_RenderSprays); }

void Install() {
    if (g_renderHook.installed) return;
    if (fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength, s::kSprayRenderRoutine, HookAddress(),
                               g_renderHook))
        return;
    fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength, s::kSprayRenderFallbackRoutine,
                           HookAddress(), g_renderHook);
}

void Start() {
    if (!host::version::IsUs10()) return;
    if (!g_lockInit) {
        InitializeCriticalSection(&g_lock);
        core::ResetTexCache(g_texCache);
        g_lockInit = true;
    }
    Install();
}

void Stop() {
    g_renderHook.Unchain(HookAddress());
    if (!g_lockInit) return;
    {
        LockGuard guard;
        // The host keeps running after an unload: the textures this module made go with it.
        ReleaseTagTexturesLocked();
    }
    g_lockInit = false;
    DeleteCriticalSection(&g_lock);
}

}  // namespace

BOOL PluginDllMain(HINSTANCE, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        Start();
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        Stop();
    }
    return TRUE;
}

namespace {
fk::frame::AttachRegistration g_attach(fk::frame::AttachStep::kSpray, &PluginDllMain);
fk::frame::DetachRegistration g_detach(fk::frame::DetachStep::kSpray, &PluginDllMain);
}  // namespace

}  // namespace mod_spray
