// Start and stop of the laser tripwires: the bullet-trace render redirection.
#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module.h"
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
    const bool installed = site != 0 && g_bulletTraceHook.Chain(site, reinterpret_cast<void*>(&Hook_RenderWrpLasers));
    g_module.Installed(installed, site != 0 ? site : s::kBulletTraceFallbackCall);
}

bool Start() {
    if (!host::version::IsUs10()) return false;
    Install();
    return true;
}

void Stop(fk::frame::StopCause) {
    g_bulletTraceHook.Unchain(reinterpret_cast<void*>(&Hook_RenderWrpLasers));
    fk::frame::ModuleLock lock(g_module);
    g_lasers.Clear();
}

}  // namespace

fk::frame::Module g_module("lasers", fk::frame::AttachStep::kLasers, fk::frame::DetachStep::kLasers,
                           &Start, &Stop);

}  // namespace mod_wrp
