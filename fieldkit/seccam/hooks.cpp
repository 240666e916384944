/*
 * Chains the two hooks onto their call sites, reports each result to g_module together with its
 * address, and takes the hooks off again.
 */
#include "seccam/hooks.h"

#include "common/host/sites.h"
#include "common/patch.h"
#include "seccam/hooks/game_process.h"
#include "seccam/hooks/script_text.h"
#include "seccam/state.h"

namespace mod_seccam {

void InstallHooks() {
    fk::HostAddr site = fk::FindCallStartingIn(host::sites::kGameProcessBody, host::sites::kGameProcessBodyEnd,
                                               host::sites::kSecCamProcessRoutine);
    // A search result of 0 means no matching call in the game-process body, so the fixed call site
    // is used.
    if (site == 0) site = host::sites::kGameProcessCall;
    g_module.Installed(g_gameProcessHook.Chain(site, reinterpret_cast<void*>(&Hook_GameProcess)), site);
    g_module.Installed(
        g_scriptTextHook.Chain(host::sites::kDrawScriptText, reinterpret_cast<void*>(&Hook_DrawScriptText)),
        host::sites::kDrawScriptText);
}

void RemoveHooks() {
    g_gameProcessHook.Unchain(reinterpret_cast<void*>(&Hook_GameProcess));
    g_scriptTextHook.Unchain(reinterpret_cast<void*>(&Hook_DrawScriptText));
}

}  // namespace mod_seccam
