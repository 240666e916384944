/*
 * Defines the weapon light's shared switches; both mission states start off and the player's
 * toggle starts on.
 */
#include "weaponlight/state.h"

namespace mod_weaponlight {

std::int32_t g_wpnLightMissionState = 0;
std::int32_t g_darkIntMissionState = 0;
std::uint8_t g_userToggleOn = 1;
std::uint8_t g_prevKeyE = 0;

}  // namespace mod_weaponlight
