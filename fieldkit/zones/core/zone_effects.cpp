// Consequences of zone membership: danger modes, the car damage ladder, safe, exit and healer ticks.
#include <cstring>

#include "zone_frame_steps.h"

namespace mod_zones::frame_steps {

namespace {

constexpr float kDefaultDangerRate = 12.0f;     // health per second
constexpr float kKillThreshold = 1.0f;
// The bar is a fraction from 0 to 1: six seconds inside fill it, and at 0.7 per second a full bar
// drains in about 1.4 seconds.
constexpr float kFailBarFillSec = 6.0f;
constexpr float kFailBarDrainPerSec = 0.7f;
constexpr std::uint32_t kStarCadenceMs = 8000;
constexpr std::uint32_t kStarTimerStaleMs = 1499;
constexpr float kBannerSec = 3.0f;
constexpr std::uint32_t kSafeTickMs = 2000;
constexpr std::uint32_t kHealTickMs = 1500;

// Scales an authored rate only: 40 costs a car 100 health per second, while the built-in 75 equals
// an authored 30.
constexpr float kVehicleRateFactor = 2.5f;
constexpr float kDefaultVehicleRate = 75.0f;
constexpr float kVehicleFreshHealth = 950.0f;
constexpr float kWreckHealth = 40.0f;
constexpr int kWreckedStage = 7;
// Health at or below which a car (class 0, subclass 0 or 1) reaches stage 1 .. 7.
constexpr float kLadder[kWreckedStage] = {840, 700, 560, 430, 310, 220, kWreckHealth};
constexpr int kExcludedSubclasses[] = {6, 10, 11};  // trains and the like
constexpr int kExcludedModels[] = {481, 509, 510};  // bicycles

template <int N>
bool Contains(const int (&list)[N], int value) {
    for (int v : list) {
        if (v == value) return true;
    }
    return false;
}

void Raise(ZoneRuntime& rt, std::uint32_t bit) { rt.pendingFlags |= bit; }

// Expects a stage of at least 1, since 0 would shift by -1. Stages 1 to 6 take consecutive bits,
// so stage 3 is the first bit shifted by 2; stage 7 has its own flag.
std::uint32_t StageBit(int stage) {
    return stage >= kWreckedStage ? kActCarWrecked : kActCarStage1 << (stage - 1);
}

void Heal(float& health, int amount, float maxHp) {
    if (amount <= 0) return;
    float target = health + static_cast<float>(amount);
    if (target > maxHp) target = maxHp;
    // Health already above the cap is left alone instead of being pulled down; 90 plus 25 with a
    // cap of 100 gives 100.
    if (target > health) health = target;
}

bool TickDue(std::uint32_t last, std::uint32_t now, std::uint32_t period) {
    // Zero stands for no tick yet, so the first one is due at once. The unsigned difference stays
    // correct when the millisecond counter wraps.
    return last == 0 || now - last >= period;
}

}  // namespace

// NaN fails the first comparison; an infinity minus itself is NaN and fails the second.
bool IsFinite(float v) { return v == v && v - v == 0.0f; }

void StartBanner(ZoneRuntime& rt, const char* text, float seconds) {
    // A null text means this banner is off, and a banner already showing keeps its text and time.
    if (!text) return;
    std::strncpy(rt.deathBannerText, text, kBannerTextSize - 1);
    // strncpy leaves no terminator when the text fills the limit.
    rt.deathBannerText[kBannerTextSize - 1] = '\0';
    rt.deathBannerSec = seconds;
}

Membership FindMembership(const ZoneRect* zones, int count, float x, float y) {
    // The preset colour indices stand for types that have no zone around the point.
    Membership m{{false, false, false}, false, {0, 3, 4}};
    for (int i = 0; i < count; ++i) {
        const ZoneRect& z = zones[i];
        // The type indexes the three-element arrays below, so other values must be dropped first.
        if (z.type < kZoneDanger || z.type > kZoneHealer) continue;
        // Set before the containment test: leaving safety is judged by whether a safe zone exists
        // at all.
        if (z.type == kZoneSafe) m.anySafe = true;
        if (!ZoneContains(z, x, y)) continue;
        m.inside[z.type] = true;
        // Where zones of one type overlap, the last in the list sets the colour.
        m.colorOf[z.type] = z.color;
    }
    return m;
}

void ApplyDanger(ZoneRuntime& rt, const FrameContext& ctx, float& health) {
    if (!(rt.inDangerNow && ctx.graceOver && ctx.alive)) {
        rt.dangerBar -= kFailBarDrainPerSec * ctx.dt;
        if (rt.dangerBar < 0) rt.dangerBar = 0;
        // Forgets the last star once the player is outside and at least 1500 ms have passed since
        // it, so the next entry earns a star at once. A quick hop out and back within that time
        // keeps the eight-second cadence.
        if (!rt.inDangerNow && ctx.graceOver && rt.lastDangerStarMs != 0 &&
            ctx.now - rt.lastDangerStarMs > kStarTimerStaleMs) {
            rt.lastDangerStarMs = 0;
        }
        return;
    }
    switch (ctx.fx.dangerFail) {
        case 1: {
            const float rate = ctx.fx.dangerDmg > 0 ? static_cast<float>(ctx.fx.dangerDmg) : kDefaultDangerRate;
            health -= rate * ctx.dt;
            if (health <= kKillThreshold) {
                health = 0;
                // Health is held at 0 on every such frame, but the flag and banner are raised once
                // per killTriggered.
                if (!rt.killTriggered) {
                    rt.killTriggered = true;
                    Raise(rt, kActKilled);
                    StartBanner(rt, ctx.banners.danger, kBannerSec);
                }
            }
            break;
        }
        case 2:
            Raise(rt, kActMissionFailed);
            // Repeats each frame inside the zone, so the banner's three seconds effectively run
            // from the moment of leaving.
            StartBanner(rt, ctx.banners.danger, kBannerSec);
            break;
        case 3:
            rt.dangerBar += ctx.dt / kFailBarFillSec;
            if (rt.dangerBar >= 1) {
                rt.dangerBar = 1;
                Raise(rt, kActMissionFailed);
                StartBanner(rt, ctx.banners.danger, kBannerSec);
            }
            break;
        case 4:
            if (TickDue(rt.lastDangerStarMs, ctx.now, kStarCadenceMs)) {
                Raise(rt, kActWantedStar);
                rt.lastDangerStarMs = ctx.now;
            }
            break;
        default:
            break;
    }
}

bool ApplyVehicleDamage(ZoneRuntime& rt, const FrameContext& ctx, const PlayerSample& player, float& vehicleHealth) {
    const VehicleSample& v = player.vehicle;
    const bool damaged = ctx.graceOver && ctx.alive && rt.inDangerNow && ctx.fx.dangerVehRate != 0 &&
                         player.inVehicle && v.validSlot && !Contains(kExcludedSubclasses, v.subclass) &&
                         !Contains(kExcludedModels, v.model) && IsFinite(v.health) && v.health > 1;
    // Stored before the early return so that it also drops to false on the first frame without
    // damage.
    rt.vehDmgActiveNow = damaged;
    if (!damaged) return false;

    // Another car, or the same one restored above 950, starts the ladder afresh so its stages can
    // be raised again.
    if (v.id != rt.lastDmgVehPtr || v.health > kVehicleFreshHealth) {
        rt.vehDmgStage = 0;
        rt.lastDmgVehPtr = v.id;
    }
    // Zero was ruled out above, so a rate that is not positive is the negative built-in choice.
    const float rate = ctx.fx.dangerVehRate > 0 ? static_cast<float>(ctx.fx.dangerVehRate) * kVehicleRateFactor
                                                 : kDefaultVehicleRate;
    float h = v.health - rate * ctx.dt;
    if (h < 0) h = 0;

    const int stageBefore = rt.vehDmgStage;
    const bool climbsLadder = v.vehicleClass == 0 && (v.subclass == 0 || v.subclass == 1);
    if (climbsLadder) {
        // One frame may cross several steps, and each raises its own flag: a fresh car dropping to
        // 550 passes 840, 700 and 560 and ends at stage 3.
        while (rt.vehDmgStage >= 0 && rt.vehDmgStage < kWreckedStage && h <= kLadder[rt.vehDmgStage]) {
            ++rt.vehDmgStage;
            Raise(rt, StageBit(rt.vehDmgStage));
        }
    } else if (h <= kWreckHealth && rt.vehDmgStage <= kWreckedStage - 1) {
        rt.vehDmgStage = kWreckedStage;
        Raise(rt, kActCarWrecked);
    }
    // Health is forced to 0 only on the frame that reaches the last stage; later frames write the
    // plain reduced value.
    if (rt.vehDmgStage == kWreckedStage && stageBefore != kWreckedStage) h = 0;
    vehicleHealth = h;
    return true;
}

void ApplySafeTick(ZoneRuntime& rt, const FrameContext& ctx, float& health) {
    if (!(rt.inSafeNow && ctx.alive)) {
        // Clearing the timer makes the next entry tick immediately instead of waiting out the
        // period.
        rt.lastSafeTickMs = 0;
        return;
    }
    if (!TickDue(rt.lastSafeTickMs, ctx.now, kSafeTickMs)) return;
    rt.lastSafeTickMs = ctx.now;
    Heal(health, ctx.fx.safeHp, ctx.maxHp);
    // Ammunition is not changed here; the flag passes the request on.
    if (ctx.fx.safeAmmo > 0) Raise(rt, kActSafeAmmo);
}

void ApplySafeExit(ZoneRuntime& rt, const FrameContext& ctx) {
    if (rt.outSafeNow && ctx.fx.safeExitFail && ctx.graceOver && ctx.alive) {
        Raise(rt, kActMissionFailed);
        // This branch returns before the countdown below, so the frame's time is taken off here.
        // Danger banners, started earlier in the frame, lose the same amount in that countdown.
        StartBanner(rt, ctx.banners.safe, kBannerSec - ctx.dt);
        return;
    }
    rt.deathBannerSec -= ctx.dt;
    if (rt.deathBannerSec < 0) rt.deathBannerSec = 0;
}

void ApplyHealerTick(ZoneRuntime& rt, const FrameContext& ctx, float& health) {
    if (!(rt.inHealerNow && ctx.alive)) {
        rt.lastHealTickMs = 0;
        return;
    }
    if (!TickDue(rt.lastHealTickMs, ctx.now, kHealTickMs)) return;
    rt.lastHealTickMs = ctx.now;
    Heal(health, ctx.fx.healHp, ctx.maxHp);
    // Health is healed in place, while ammunition, stars and repair leave as separate flags, each
    // gated by its own setting.
    if (ctx.fx.healAmmo > 0) Raise(rt, kActHealAmmo);
    if (ctx.fx.healRemStar > 0) Raise(rt, kActHealStars);
    if (ctx.fx.healVehRep) Raise(rt, kActHealRepair);
}

}  // namespace mod_zones::frame_steps
