// The two passes the redirected idle-loop calls run: the per-frame update publishes this screen-space
// record and the HUD-time drawer reads it.
#pragma once
#include <cstdint>

namespace mod_weaponlight {

struct LightFrame {
    std::uint8_t darkOn;
    std::uint8_t darkOutdoor;
    std::uint8_t darkAlpha;
    std::uint8_t darkRgb[3];
    std::uint8_t spotOn;
    std::uint8_t aimMode;
    std::uint8_t glare;
    float spotX, spotY;
    float spotRadius;
    float spotStrength;
    float spotDist;
    float lampX, lampY;
    std::uint8_t lampOnScreen;
};

extern LightFrame g_frame;

void UpdateWeaponLightFrame();
void RenderDarknessAndFlashlight2D();

}  // namespace mod_weaponlight
