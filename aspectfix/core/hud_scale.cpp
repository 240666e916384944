/*
 * Stateless arithmetic from screen size and FOV to the aspect ratio and HUD values.
 */
#include "hud_scale.h"

namespace aspectfix {

// Casting before dividing keeps the fraction: 1920 by 1080 gives 1.7777778, not 1.
float AspectOf(std::int32_t width, std::int32_t height) {
    return static_cast<float>(static_cast<long double>(width) / static_cast<long double>(height));
}

float HudScaleX(float aspect) {
    return static_cast<float>(0.0015625 / static_cast<double>(aspect) * 1.185185186);
}

float DerivedHudValue(float hudScaleX) {
    return static_cast<float>(static_cast<double>(hudScaleX) * 110.9954944);
}

float FovRatio(float fov) { return 70.0f / fov; }

bool WantsWideHud(float aspect) { return static_cast<double>(aspect) >= 1.4; }

}  // namespace aspectfix
