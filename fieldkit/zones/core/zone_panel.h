// What the runtime hands the zone HUD each frame for the panel of the current zone.
#pragma once
#include <cstdint>

namespace mod_zones {

// A bar the runtime wants on the panel; the panel's own switch ("BARON", "ABARON") still decides.
struct ZoneBarValue {
    bool shown;
    float value;  // 0..1
};

struct ZonePanelFrame {
    int zoneType;                // 0 danger, 1 safe, 2 healer
    std::uint32_t enteredMs;     // real time the panel started showing
    float secondsShown;          // real seconds since then
    int screenWidth;             // pixels
    int screenHeight;
    float scale;                 // screenHeight / 720
    ZoneBarValue mainBar;        // danger: fail bar, health or car health; safe/healer: health
    ZoneBarValue ammoBar;        // safe and healer: ammunition or tick progress (bar slot type + 3)
};

}  // namespace mod_zones
