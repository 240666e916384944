// Start and stop of the security cameras: the game-process and script-text redirections.
#include "common/host/sites.h"
#include "common/patch.h"
#include "frame/module.h"
#include "seccam/collision.h"
#include "seccam/game_process_hook.h"
#include "seccam/script_text_hook.h"
#include "seccam/seccam_state.h"

namespace mod_seccam {

namespace {

// E8 positions scanned: the whole game-process body, a call starting on its last byte included.
constexpr std::uint32_t kGameProcessScanLength =
    static_cast<std::uint32_t>(host::sites::kGameProcessBodyEnd - host::sites::kGameProcessBody) + 4;

void InstallHook() {
    fk::HostAddr site =
        fk::FindCallInRange(host::sites::kGameProcessBody, kGameProcessScanLength, host::sites::kSecCamProcessRoutine);
    if (site == 0) site = host::sites::kGameProcessCall;
    g_module.Installed(g_gameProcessHook.Chain(site, reinterpret_cast<void*>(&Hook_GameProcess)), site);
    g_module.Installed(
        g_scriptTextHook.Chain(host::sites::kDrawScriptText, reinterpret_cast<void*>(&Hook_DrawScriptText)),
        host::sites::kDrawScriptText);
}

void UninstallHook() {
    g_gameProcessHook.Unchain(reinterpret_cast<void*>(&Hook_GameProcess));
    g_scriptTextHook.Unchain(reinterpret_cast<void*>(&Hook_DrawScriptText));
}

bool Start() {
    InstallHook();
    return true;
}

void Stop(fk::frame::StopCause) {
    UninstallHook();
    RestoreModelsCollision();
}

}  // namespace

fk::frame::Module g_module("seccam", fk::frame::AttachStep::kSecurityCameras, fk::frame::DetachStep::kSecurityCameras,
                           &Start, &Stop);

}  // namespace mod_seccam
