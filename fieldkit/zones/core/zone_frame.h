// One frame of the zone runtime, host-free: the host side samples the clock and the player into
// plain values, this code decides, and the host side writes health and draws what it returns.
#pragma once
#include <cstdint>

#include "effect_settings.h"
#include "zone_panel.h"
#include "zone_rect.h"
#include "zone_runtime.h"

namespace mod_zones {

struct ScreenSize {
    int width, height;
};
// Width 320..7680 else 1280; height 240..4320 else 720.
ScreenSize SaneScreenSize(int width, int height);

struct FrameClock {
    std::uint32_t gameNowMs;
    std::uint32_t realNowMs;
    bool paused;  // code or user pause, or the front-end menu
};

enum class FrameGate {
    kOff,      // runtime or objective off: the frame does nothing at all
    kStopped,  // watchdog tripped, objective off or no zones: only the queued text is drawn
    kRun,
};

// Watchdog, frame delta (clamped to 150 ms, 0 while paused). `dtSec` is valid for kRun.
FrameGate BeginZoneFrame(ZoneRuntime& rt, int zoneCount, const FrameClock& clock, float& dtSec);

struct VehicleSample {
    bool validSlot;  // a live slot of the vehicle pool
    std::uintptr_t id;
    int vehicleClass;
    int subclass;
    int model;
    float health;
};

struct PlayerSample {
    float x, y;  // finite
    float health;
    float maxHealth;
    int weaponSlot;
    std::uint32_t slotAmmo;  // total ammunition of the active slot
    bool inVehicle;
    VehicleSample vehicle;
};

// Fail banner texts of the danger and safe panels; null when that banner is off.
struct BannerTexts {
    const char* danger;
    const char* safe;
};

struct TintDraw {
    float x1, y1, x2, y2;
    ZoneColor color;
};

struct BannerDraw {
    float fill[4];        // left, bottom, right, top
    float borders[4][4];  // top, bottom, left, right
    ZoneColor fillColor;
    ZoneColor borderColor;
    float textX, textY;
    float scaleX, scaleY;
    const char* text;
};

struct ZoneFrameResult {
    bool paused;  // nothing below applies
    bool healthWritten;
    float health;
    bool vehicleHealthWritten;
    float vehicleHealth;
    bool tint;
    TintDraw tintDraw;
    bool panel;
    ZonePanelFrame panelFrame;
    bool banner;
    BannerDraw bannerDraw;
};

// Membership, grace, consequences, vehicle ladder, safe/exit/healer ticks, tint, panel choice and
// banner for one frame. `zones` holds `zoneCount` live zones.
ZoneFrameResult RunZoneEffects(ZoneRuntime& rt, const ZoneRect* zones, int zoneCount, const EffectSettings& fx,
                               const BannerTexts& banners, const FrameClock& clock, float dtSec,
                               const PlayerSample& player, ScreenSize screen);

// Banner box, borders and text placement for `text` on a screen of the given size.
BannerDraw LayoutBanner(const char* text, ScreenSize screen);

}  // namespace mod_zones
