/*
 * Maps alarm state and game time to the light's look, toggling each 140 ms in alarm and each 900
 * ms otherwise.
 */
#include "seccam/core/light.h"

namespace mod_seccam::core {

LightLook CameraLight(bool alarm, std::uint32_t t) {
    if (alarm) {
        const bool on = (t / 140) % 2 == 0;
        return {255, 25, 20, static_cast<std::uint8_t>(on ? 235 : 40), on ? 0.095f : 0.045f};
    }
    const bool on = (t / 900) % 2 == 0;
    return {220, 35, 30, static_cast<std::uint8_t>(on ? 165 : 95), 0.065f};
}

}  // namespace mod_seccam::core
