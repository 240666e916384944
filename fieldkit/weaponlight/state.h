// State of the weapon light: the script switches and the player's light switch.
#pragma once
#include <cstdint>

#include "frame/module.h"

namespace mod_weaponlight {

// Started once the version gate passed.
extern fk::frame::Module g_module;
extern std::int32_t g_wpnLightMissionState;
extern std::int32_t g_darkIntMissionState;
extern std::uint8_t g_userToggleOn;
extern std::uint8_t g_prevKeyE;

}  // namespace mod_weaponlight
