// The steps of one zone frame, shared by the files that implement them.
#pragma once
#include <cstdint>

#include "zone_frame.h"

namespace mod_zones::frame_steps {

// What one frame knows after membership and the player's state.
struct FrameContext {
    const EffectSettings& fx;
    const BannerTexts& banners;
    std::uint32_t now;  // game ms
    float dt;           // seconds
    bool graceOver;
    bool alive;
    float maxHp;        // for healing
    int colorOf[3];     // palette index of the last containing zone per type
};

struct Membership {
    bool inside[3];
    bool anySafe;
    int colorOf[3];
};
Membership FindMembership(const ZoneRect* zones, int count, float x, float y);

// Effects on the player and the car; `health` and `vehicleHealth` are updated in place.
void ApplyDanger(ZoneRuntime& rt, const FrameContext& ctx, float& health);
bool ApplyVehicleDamage(ZoneRuntime& rt, const FrameContext& ctx, const PlayerSample& player, float& vehicleHealth);
void ApplySafeTick(ZoneRuntime& rt, const FrameContext& ctx, float& health);
void ApplySafeExit(ZoneRuntime& rt, const FrameContext& ctx);
void ApplyHealerTick(ZoneRuntime& rt, const FrameContext& ctx, float& health);

// Looks and HUD.
bool UpdateTint(ZoneRuntime& rt, const FrameContext& ctx, ScreenSize screen, TintDraw& out);
int ChoosePanel(const ZoneRuntime& rt, const FrameContext& ctx);
ZonePanelFrame MakePanelFrame(const ZoneRuntime& rt, const FrameContext& ctx, int panel, const PlayerSample& player,
                              float health, float vehicleHealth, std::uint32_t realNowMs, ScreenSize screen);

void StartBanner(ZoneRuntime& rt, const char* text, float seconds);
bool IsFinite(float v);

}  // namespace mod_zones::frame_steps
