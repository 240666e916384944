// Start and stop of the laser tripwires: the lock and the bullet-trace render redirection.
#include <windows.h>

#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module_registry.h"
#include "lasers/lasers_state.h"
#include "lasers/render_hook.h"

namespace mod_wrp {

namespace {

namespace s = host::sites;

// E8 positions scanned: [range start, scan end), a call starting on the last position included.
constexpr std::uint32_t kScanLength = static_cast<std::uint32_t>(s::kBulletTraceScanEnd - s::kEffectsRangeStart) + 4;

void Install() {
    fk::HostAddr site = fk::FindCallInRange(s::kEffectsRangeStart, kScanLength, s::kBulletTraceRender);
    if (site == 0 && fk::IsCallTo(s::kBulletTraceFallbackCall, 0)) site = s::kBulletTraceFallbackCall;
    if (site != 0) g_bulletTraceHook.Chain(site, reinterpret_cast<void*>(&Hook_RenderWrpLasers));
}

void Start() {
    if (!host::version::IsUs10()) return;
    if (!g_lockInit) {
        InitializeCriticalSection(&g_lock);
        g_lockInit = true;
    }
    Install();
}

void Stop() {
    g_bulletTraceHook.Unchain(reinterpret_cast<void*>(&Hook_RenderWrpLasers));
    if (!g_lockInit) return;
    {
        LockGuard guard;
        g_lasers.Clear();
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
fk::frame::AttachRegistration g_attach(fk::frame::AttachStep::kLasers, &PluginDllMain);
fk::frame::DetachRegistration g_detach(fk::frame::DetachStep::kLasers, &PluginDllMain);
}  // namespace

}  // namespace mod_wrp
