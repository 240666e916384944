// mod_weaponlight: start gate, the two redirected idle-loop calls and the script switches.
#include <windows.h>

#include "common/export.h"
#include "common/host/memory.h"
#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module.h"
#include "light_frame.h"
#include "light_state.h"

namespace mod_weaponlight {

std::int32_t g_wpnLightMissionState = 0;
std::int32_t g_darkIntMissionState = 0;
std::uint8_t g_userToggleOn = 1;
std::uint8_t g_prevKeyE = 0;

namespace {

// The audio service takes two register arguments (ecx, edx), passed through unchanged.
using AudioServiceFn = void(__attribute__((fastcall))*)(void*, void*);
using HudDrawFn = void(__cdecl*)();

// Both saved targets are null until Start patches the sites and again after Stop, so null marks a
// site with nothing to restore.
AudioServiceFn g_origAudioService = nullptr;
HudDrawFn g_origHudDraw = nullptr;

void __attribute__((fastcall)) Hook_AudioService(void* ecx, void* edx) {
    // The displaced call runs first with its own arguments, then the light is updated for the
    // frame.
    g_origAudioService(ecx, edx);
    UpdateWeaponLightFrame();
}

void __cdecl Hook_HudDraw() {
    // Drawn before the original HUD, so that whatever the HUD draws lands on top of the darkness.
    RenderDarknessAndFlashlight2D();
    g_origHudDraw();
}

// Puts a saved call target back, but only while the site still calls our hook.
template <class Fn>
void RestoreCall(host::Addr site, void* hook, Fn& saved) {
    if (saved && fk::IsCallTo(site, reinterpret_cast<host::Addr>(hook))) fk::PatchCall(site, reinterpret_cast<void*>(saved));
    saved = nullptr;
}

bool PassesGate() {
    // The call site is examined only when the version word does not match.
    return host::Read<std::uint32_t>(host::version::kWordA) == host::version::kUs10 ||
           fk::IsCallTo(host::sites::kAudioServiceCall, 0);
}

bool Start() {
    if (!PassesGate()) return false;
    // PatchCall hands back the target it replaced; the hook forwards to it and Stop later puts it
    // back.
    g_origAudioService = reinterpret_cast<AudioServiceFn>(
        fk::PatchCall(host::sites::kAudioServiceCall, reinterpret_cast<void*>(&Hook_AudioService)));
    // A null target is reported here for its site but does not make Start fail; only the gate
    // does.
    g_module.Installed(g_origAudioService != nullptr, host::sites::kAudioServiceCall);
    g_origHudDraw =
        reinterpret_cast<HudDrawFn>(fk::PatchCall(host::sites::kHudDrawCall, reinterpret_cast<void*>(&Hook_HudDraw)));
    g_module.Installed(g_origHudDraw != nullptr, host::sites::kHudDrawCall);
    return true;
}

void Stop(fk::frame::StopCause) {
    RestoreCall(host::sites::kAudioServiceCall, reinterpret_cast<void*>(&Hook_AudioService), g_origAudioService);
    RestoreCall(host::sites::kHudDrawCall, reinterpret_cast<void*>(&Hook_HudDraw), g_origHudDraw);
}

}  // namespace

fk::frame::Module g_module("weaponlight", fk::frame::AttachStep::kWeaponLight, fk::frame::DetachStep::kWeaponLight,
                           &Start, &Stop);

}  // namespace mod_weaponlight

using namespace mod_weaponlight;

FK_EXPORT int FK_CDECL SetWeaponLightState(int on) {
    g_wpnLightMissionState = on != 0;
    // Switching the light on also resets the player's toggle, so an earlier manual off cannot hide
    // a light the script asks for. Switching it off leaves the toggle as it was.
    if (g_wpnLightMissionState) g_userToggleOn = 1;
    return g_wpnLightMissionState;
}

FK_EXPORT int FK_CDECL SetDarkInteriorsState(int on) {
    // Any non-zero argument is stored and returned as 1, so 5 reads back as 1; the player's toggle
    // is not touched here.
    g_darkIntMissionState = on != 0;
    return g_darkIntMissionState;
}
