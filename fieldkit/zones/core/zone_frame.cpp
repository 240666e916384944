/*
 * Advances the zone runtime by one frame in two calls. BeginZoneFrame must come first: it checks
 * the switches and the watchdog and yields the time step that RunZoneEffects needs. The second
 * call finds the zones around the player, runs the consequences on copies of the health values,
 * and returns what to write and draw. Timers, stages and banner text live in ZoneRuntime between
 * frames.
 */
#include "zone_frame.h"

#include <cstring>

#include "zone_frame_steps.h"

namespace mod_zones {

using namespace frame_steps;

namespace {
// Caps a long hitch: a two-second stall counts as 0.15 seconds of damage and timers.
constexpr std::uint32_t kMaxFrameMs = 150;
}

ScreenSize SaneScreenSize(int width, int height) {
    // Each side is judged on its own, so 200 by 1080 becomes 1280 by 1080.
    return {width >= 320 && width <= 7680 ? width : 1280, height >= 240 && height <= 4320 ? height : 720};
}

FrameGate BeginZoneFrame(ZoneRuntime& rt, int zoneCount, const FrameClock& clock, float& dtSec) {
    dtSec = 0;
    if (!rt.runtimeActive || !rt.goalEnabled) return FrameGate::kOff;

    bool alive = true;
    if (clock.paused) {
        // Refreshing the poll time during a pause keeps a long pause from tripping the watchdog on
        // resume.
        rt.lastPollTickMs = clock.realNowMs;
    } else {
        alive = rt.lastPollTickMs == 0 || clock.realNowMs - rt.lastPollTickMs <= kWatchdogMs;
    }
    if (!alive) ClearRuntime(rt);
    if (!alive || !rt.goalEnabled || zoneCount <= 0) {
        rt.fxAlpha = 0;
        return FrameGate::kStopped;
    }

    const std::uint32_t now = clock.gameNowMs;
    // A game clock that jumped backwards gives a zero step; the unsigned subtraction would
    // otherwise yield a huge one.
    if (!clock.paused && rt.lastTickMs != 0 && rt.lastTickMs <= now) {
        const std::uint32_t ms = now - rt.lastTickMs;
        dtSec = static_cast<float>(ms < kMaxFrameMs ? ms : kMaxFrameMs) / 1000.0f;
    }
    // Updated while paused as well, so paused time is not charged to the next running frame.
    rt.lastTickMs = now;
    return FrameGate::kRun;
}

ZoneFrameResult RunZoneEffects(ZoneRuntime& rt, const ZoneRect* zones, int zoneCount, const EffectSettings& fx,
                               const BannerTexts& banners, const FrameClock& clock, float dtSec,
                               const PlayerSample& player, ScreenSize screen) {
    ZoneFrameResult result{};
    const Membership m = FindMembership(zones, zoneCount, player.x, player.y);
    rt.inDangerNow = m.inside[kZoneDanger];
    // Danger outranks the other types: where zones overlap, healing and safe ticks stop.
    rt.inHealerNow = m.inside[kZoneHealer] && !rt.inDangerNow;
    rt.inSafeNow = m.inside[kZoneSafe] && !rt.inDangerNow;
    // Tests raw membership, so standing in danger inside a safe zone does not count as having left
    // it.
    rt.outSafeNow = m.anySafe && !m.inside[kZoneSafe];
    if (clock.paused) {
        result.paused = true;
        return result;
    }

    // Runs before the context is built, so consequences begin on the very frame the grace reaches
    // zero.
    if (dtSec > 0 && rt.startupGraceSec > 0) {
        rt.startupGraceSec -= dtSec;
        if (rt.startupGraceSec < 0) rt.startupGraceSec = 0;
    }

    const float maxHealth = player.maxHealth;
    FrameContext ctx{fx,
                     banners,
                     clock.gameNowMs,
                     dtSec,
                     rt.startupGraceSec <= 0,
                     player.health > 0.5f,
                     IsFinite(maxHealth) && maxHealth >= 50 && maxHealth <= 1000 ? maxHealth : 100.0f,
                     {m.colorOf[0], m.colorOf[1], m.colorOf[2]}};

    float health = player.health;
    float vehicleHealth = player.vehicle.health;
    // Order matters: danger lowers the copy first and the later ticks heal the lowered value,
    // while `alive` still reflects the sampled health.
    ApplyDanger(rt, ctx, health);
    result.vehicleHealthWritten = ApplyVehicleDamage(rt, ctx, player, vehicleHealth);
    result.vehicleHealth = vehicleHealth;
    ApplySafeTick(rt, ctx, health);
    ApplySafeExit(rt, ctx);
    ApplyHealerTick(rt, ctx, health);
    // Compares bits because an untouched NaN would count as changed under a plain `!=`.
    result.healthWritten = std::memcmp(&health, &player.health, sizeof health) != 0;
    result.health = health;

    result.tint = UpdateTint(rt, ctx, screen, result.tintDraw);

    const int panel = ChoosePanel(rt, ctx);
    // The entry time must be stamped before the panel frame is built from the same runtime.
    if (panel != rt.hudActiveZonePrev) {
        rt.hudActiveZonePrev = panel;
        rt.hudZoneEnterMs = clock.realNowMs;
    }
    if (panel >= 0) {
        result.panel = true;
        result.panelFrame = MakePanelFrame(rt, ctx, panel, player, health, vehicleHealth, clock.realNowMs, screen);
    }

    if (rt.deathBannerSec > 0 && rt.deathBannerText[0] != '\0') {
        result.banner = true;
        result.bannerDraw = LayoutBanner(rt.deathBannerText, screen);
    }
    return result;
}

}  // namespace mod_zones
