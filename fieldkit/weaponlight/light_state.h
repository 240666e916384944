// Script switches and the player's light switch.
#pragma once
#include <cstdint>

namespace mod_weaponlight {

extern std::int32_t g_wpnLightMissionState;
extern std::int32_t g_darkIntMissionState;
extern std::uint8_t g_userToggleOn;
extern std::uint8_t g_prevKeyE;

}  // namespace mod_weaponlight
