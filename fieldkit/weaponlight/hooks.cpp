/*
 * Redirects two calls in the host to hooks that also run the original targets, so the host's own
 * work goes on. InstallHooks saves each old target and reports whether it got one; RemoveHooks
 * hands them back. The frame record is filled in the audio hook and drawn in the HUD hook.
 */
#include "weaponlight/hooks.h"

#include "common/host/sites.h"
#include "common/patch.h"
#include "weaponlight/hooks/light_frame.h"
#include "weaponlight/state.h"

namespace mod_weaponlight {

namespace {

// The audio service takes two register arguments (ecx, edx), passed through unchanged.
using AudioServiceFn = void(__attribute__((fastcall))*)(void*, void*);
using HudDrawFn = void(__cdecl*)();

AudioServiceFn g_origAudioService = nullptr;
HudDrawFn g_origHudDraw = nullptr;

void __attribute__((fastcall)) Hook_AudioService(void* ecx, void* edx) {
    g_origAudioService(ecx, edx);
    UpdateWeaponLightFrame();
}

void __cdecl Hook_HudDraw() {
    // Drawn first so that the host's HUD lands on top of the dark layer.
    RenderDarknessAndFlashlight2D();
    g_origHudDraw();
}

// Puts a saved call target back, but only while the site still calls our hook.
template <class Fn>
void RestoreCall(host::Addr site, void* hook, Fn& saved) {
    // A site that no longer calls our hook is left as it is. Clearing the pointer makes a repeated
    // removal do nothing.
    if (saved && fk::IsCallTo(site, reinterpret_cast<host::Addr>(hook))) fk::PatchCall(site, reinterpret_cast<void*>(saved));
    saved = nullptr;
}

}  // namespace

void InstallHooks() {
    g_origAudioService = reinterpret_cast<AudioServiceFn>(
        fk::PatchCall(host::sites::kAudioServiceCall, reinterpret_cast<void*>(&Hook_AudioService)));
    g_module.Installed(g_origAudioService != nullptr, host::sites::kAudioServiceCall);
    g_origHudDraw =
        reinterpret_cast<HudDrawFn>(fk::PatchCall(host::sites::kHudDrawCall, reinterpret_cast<void*>(&Hook_HudDraw)));
    g_module.Installed(g_origHudDraw != nullptr, host::sites::kHudDrawCall);
}

void RemoveHooks() {
    RestoreCall(host::sites::kAudioServiceCall, reinterpret_cast<void*>(&Hook_AudioService), g_origAudioService);
    RestoreCall(host::sites::kHudDrawCall, reinterpret_cast<void*>(&Hook_HudDraw), g_origHudDraw);
}

}  // namespace mod_weaponlight
