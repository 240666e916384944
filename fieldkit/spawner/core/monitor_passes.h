// The monitor's passes for any world type: RunMonitor runs them through the SpawnerWorld
// interface; a shell or benchmark with a final world class runs them with that class, its
// lookups called directly (no call through the interface per ped, vehicle and turret).
#pragma once
#include <cstdint>

#include "spawner_state.h"
#include "turret.h"
#include "world.h"

namespace mod_spawner::core {

namespace monitor_detail {

inline constexpr float kAlertRangeSq = 900.0f;  // 30 m
inline constexpr float kHeardRangeSq = 5625.0f;  // 75 m while the player was just stamped
// Compared with a strict less-than, so the window covers up to 600 ms.
inline constexpr std::int32_t kHeardWindowMs = 601;
// Keeps a fractional difference from counting as a hit: a recorded 100 reacts only below 99.5.
inline constexpr float kAlertHealthMargin = 0.5f;
// Compared with a strict greater-than, so a repeat is possible from 4000 ms on.
inline constexpr std::int32_t kRepeatAlertMs = 3999;
inline constexpr float kDismountRangeSq = 625.0f;  // 25 m
inline constexpr float kWreckedHealth = 250.0f;

inline float DistanceSq(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

inline bool ClassRaisesAlerts(std::int32_t alertClass) { return alertClass == 0 || alertClass == 1; }

// Being hurt is tested first because it counts even when the player's position is unknown. Beyond
// 30 m the stamp must be fresh: at 50 m (2500 squared) a stamp 600 ms old is noticed, one 601 ms
// old is not.
inline bool NoticesPlayer(const SpawnerRecord& spw, const ActorSlot& a, const PedView& ped, std::int32_t now) {
    if (ped.health < static_cast<float>(a.health) - kAlertHealthMargin) return true;
    if (!spw.playerKnown) return false;
    const float d = DistanceSq(ped.pos, spw.playerPos);
    if (d <= kAlertRangeSq) return true;
    return spw.playerTime != 0 && Elapsed(now, spw.playerTime) < kHeardWindowMs && d <= kHeardRangeSq;
}

// Marks deaths, counts the living and raises alerts. The first alert needs mode 0 or 2 and a
// noticed player; repeats need mode 0 or 1, an idle ped and 4 s since the last one. A repeat also
// waits until PollAlert has cleared the pending flag, so alerts do not pile up.
template <class World>
void WatchActors(SpawnerState& s, World& world, std::int32_t now) {
    const SpawnerRecord& spw = s.spw;
    std::int32_t alive = 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        ActorSlot& a = s.actors[i];
        if (!a.registered || !a.alive) continue;
        PedView ped;
        // A handle that no longer finds a ped counts as a death too. The time stored here starts
        // the cleanup delay in PollCleanup.
        if (a.handle == 0 || !world.FindPed(a.handle, ped) || ped.health <= 0.0f) {
            a.alive = 0;
            a.deathTime = now;
            continue;
        }
        ++alive;
        if (!ClassRaisesAlerts(a.alertClass)) continue;
        if (!a.alerted) {
            if ((a.alertMode == 0 || a.alertMode == 2) && NoticesPlayer(spw, a, ped, now)) {
                a.alerted = a.alertPending = 1;
                a.time = now;
            }
        } else if (!a.alertPending && (a.alertMode == 0 || a.alertMode == 1) &&
                   Elapsed(now, a.time) > kRepeatAlertMs && world.IsIdle(ped.object)) {
            a.alertPending = 1;
            a.time = now;
        }
    }
    s.spw.actorsAlive = alive;
}

// Same death rule as for actors. It must run before WatchVehicles, which decides from these alive
// flags whether a vehicle is finished.
template <class World>
void WatchCrew(SpawnerRecord& spw, World& world, std::int32_t now) {
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (!c.registered || !c.alive) continue;
        PedView ped;
        if (c.handle == 0 || !world.FindPed(c.handle, ped) || ped.health <= 0.0f) {
            c.alive = 0;
            c.deathTime = now;
        }
    }
}

template <class World>
void WatchTurrets(SpawnerRecord& spw, World& world) {
    for (TurretSlot& t : spw.turrets) {
        if (!t.active) continue;
        // Inactive turrets are skipped above, so one switched off here is not served again until
        // something sets it active.
        if (t.vehHandle == 0 || world.ServeTurret(t) == TurretCheck::kOff) t.active = 0;
    }
}

struct CrewOfVehicle {
    int assigned = 0;
    int unregistered = 0;
    int alive = 0;
};

// Unregistered members are counted apart from the dead, so that a crew still being set up does not
// pass for a lost one.
inline CrewOfVehicle CountCrew(const SpawnerRecord& spw, std::int32_t vehIndex) {
    CrewOfVehicle crew;
    ForEachCrewOf(spw, vehIndex, [&](std::int32_t, const CrewSlot& c) {
        ++crew.assigned;
        if (!c.registered) ++crew.unregistered;
        else if (c.alive) ++crew.alive;
    });
    return crew;
}

// The two orders are latched differently. A dismount is marked sent right here, so it is given
// once. A turret detach is only requested, and PollTurretDetach marks it sent when it hands it
// out.
inline void OrderCrew(SpawnerRecord& spw, std::int32_t vehIndex, bool turretGunners) {
    ForEachCrewOf(spw, vehIndex, [&](std::int32_t, CrewSlot& c) {
        if (!c.registered || !c.alive) return;
        if (turretGunners) {
            if (c.role == kTurretGunnerRole && !c.turretDetachSent) c.turretDetach = 1;
        } else if (c.role != kTurretGunnerRole && !c.dismountSent) {
            c.dismount = c.dismountSent = 1;
        }
    });
}

// A vehicle's crew are walked through the record's crew lists, not by scanning every crew slot.
template <class World>
void WatchVehicles(SpawnerRecord& spw, World& world, std::int32_t now) {
    std::int32_t alive = 0;
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        if (!v.registered) continue;
        VehicleView vehicle{};
        const bool exists = v.handle != 0 && world.FindVehicle(v.handle, vehicle);

        if (v.driverHandle != 0 && v.driverAlive) {
            PedView driver;
            if (!world.FindPed(v.driverHandle, driver) || driver.health <= 0.0f) {
                v.driverAlive = 0;
                v.driverDeathTime = now;
            }
        }
        // A wreck is recorded once and does not revert. A vehicle that cannot be found counts as
        // one, and its gunners are told to leave the turret at once.
        if (!v.wrecked && (!exists || vehicle.health <= kWreckedHealth)) {
            v.wrecked = v.dismountTriggered = 1;
            v.wreckTime = now;
            OrderCrew(spw, i, true);
        }
        if (v.alive) {
            const CrewOfVehicle crew = CountCrew(spw, i);
            // A wreck alone does not finish a vehicle: with three assigned, two dead and one not
            // yet registered it stays alive. An intact vehicle whose crew are all dead stays alive
            // as well.
            if (crew.assigned == 0 || (v.wrecked && crew.unregistered == 0 && crew.alive == 0)) {
                v.alive = 0;
                v.dismountTriggered = 1;
                v.doneTime = now;
            } else {
                ++alive;
                if (spw.playerKnown && v.dismountNearPlayer && !v.dismountTriggered && exists &&
                    DistanceSq(vehicle.pos, spw.playerPos) <= kDismountRangeSq) {
                    v.dismountTriggered = v.dismountPending = 1;
                }
            }
        }
        // Repeated every frame once triggered, so a member who registers late still gets the
        // order; dismountSent spares the others a second one.
        if (v.dismountTriggered && v.dismountNearPlayer) OrderCrew(spw, i, false);
    }
    spw.vehsAlive = alive;
}

}  // namespace monitor_detail

// One frame, as RunMonitor (monitor.h).
template <class World>
void RunMonitorWith(SpawnerState& s, World& world, std::int32_t now) {
    TurretPreview& preview = s.turPrev;
    // Handled before the configured test, so a preview also works while no fight is set up. It is
    // applied anew each frame until its time runs out.
    if (preview.slot.active) {
        if (Elapsed(now, preview.time) < kTurretPreviewMs) {
            if (preview.slot.pedHandle != 0 && preview.slot.vehHandle != 0) world.ApplyTurret(preview.slot);
        } else {
            preview.slot.active = 0;
        }
    }
    SpawnerRecord& spw = s.spw;
    if ((spw.configured & 0xFF) == 0) return;
    // Actors and crew come first, so that the vehicle pass sees this frame's crew deaths.
    monitor_detail::WatchActors(s, world, now);
    monitor_detail::WatchCrew(spw, world, now);
    monitor_detail::WatchTurrets(spw, world);
    monitor_detail::WatchVehicles(spw, world, now);
}

}  // namespace mod_spawner::core
