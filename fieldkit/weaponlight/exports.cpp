// Script switches of the weapon light and the dark interiors.
#include "common/export.h"
#include "weaponlight/state.h"

using namespace mod_weaponlight;

FK_EXPORT int FK_CDECL SetWeaponLightState(int on) {
    g_wpnLightMissionState = on != 0;
    if (g_wpnLightMissionState) g_userToggleOn = 1;
    return g_wpnLightMissionState;
}

FK_EXPORT int FK_CDECL SetDarkInteriorsState(int on) {
    g_darkIntMissionState = on != 0;
    return g_darkIntMissionState;
}
