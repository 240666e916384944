/*
 * Puts the zones' redirections in place and takes them out; what is already chained is skipped, so
 * installing can be repeated.
 */
#include "zone_install.h"

#include "common/host/sites.h"
#include "radar/radar_hooks.h"
#include "zone_hook.h"
#include "zone_state.h"

namespace mod_zones {

namespace {
void* ScriptTextHook() { return reinterpret_cast<void*>(&Hook_DrawScriptText); }
}  // namespace

bool InstallHooks() {
    if (!g_scriptTextHook.installed) {
        g_module.Installed(g_scriptTextHook.Chain(host::sites::kDrawScriptText, ScriptTextHook()),
                           host::sites::kDrawScriptText);
    }
    InstallRadarHooks();
    // Missing radar hooks don't change the result.
    return g_scriptTextHook.installed;
}

void RemoveHooks() {
    RemoveRadarHooks();
    g_scriptTextHook.Unchain(ScriptTextHook());
}

}  // namespace mod_zones
