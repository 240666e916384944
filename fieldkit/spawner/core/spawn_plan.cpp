/*
 * Chooses what the script should create next and describes it in the script's buffer. Each poll
 * checks its limits, refreshes the pool counts and offers the first suitable unregistered slot,
 * whose index is the last cell. The offer itself does not mark the slot: the script must pass that
 * index to the matching Register function in setup.cpp, or the slot is offered again. Foot and
 * vehicle spawns share one time gap, while crew wait for their vehicle instead.
 */
#include "spawn_plan.h"

#include <cmath>
#include <cstring>

#include "setup.h"

namespace mod_spawner::core {

namespace {

constexpr float kNearVehicleSq = 5.76f;  // 2.4 m
constexpr float kNearVehicleBelow = -2.0f;
constexpr float kNearVehicleAbove = 2.2f;
constexpr float kAroundVehicle = 3.4f;
constexpr float kAroundVehicleStep = 2.39996f;  // golden angle, radians

void PutFloat(std::int32_t* out, int i, float v) { std::memcpy(out + i, &v, sizeof v); }

// A lastSpawnTime of 0 means nothing was offered since the reset. After an offer at 1000, a poll
// at 1149 is refused and one at 1150 passes.
bool SpawnGapElapsed(const SpawnerRecord& spw, std::int32_t now) {
    return spw.lastSpawnTime == 0 || Elapsed(now, spw.lastSpawnTime) >= kMinSpawnGapMs;
}

// A foot soldier placed on a planned vehicle is moved onto a circle around it.
Vec3 ClearOfVehicles(const SpawnerRecord& spw, std::int32_t actorIndex, Vec3 p) {
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        const VehSlot& v = spw.vehSlots[i];
        if (!v.defined) continue;
        const float dx = p.x - v.pos.x, dy = p.y - v.pos.y, dz = p.z - v.pos.z;
        if (dx * dx + dy * dy < kNearVehicleSq && dz > kNearVehicleBelow && dz < kNearVehicleAbove) {
            // Successive indices land far apart on the circle: actor 0 at 137.5 degrees, about
            // 2.51 m back in x and 2.30 m on in y, actor 1 at 275. The 3.4 m radius exceeds the
            // 2.4 m test, so the spot is clear of this vehicle.
            const float angle = static_cast<float>(actorIndex + 1) * kAroundVehicleStep;
            return {v.pos.x + kAroundVehicle * std::cos(angle), v.pos.y + kAroundVehicle * std::sin(angle), p.z};
        }
    }
    return p;
}

}  // namespace

// A pool size of 0 means there are no counts to judge by, so spawning is allowed. Otherwise at
// least 12 peds, 45 entries of pool 3 and 14 of pool 4 must be free.
bool FootSpawnAllowed(const PoolCounts& p) {
    return p.pedPoolSize == 0 || (p.freePeds > 11 && p.freePool3 > 44 && p.freePool4 > 13);
}

bool VehicleSpawnAllowed(const PoolCounts& p) {
    // Free peds are required too, because a vehicle can come with a driver.
    return p.vehPoolSize == 0 || (p.freeVehs > 9 && p.freePeds > 11 && p.freePool3 > 44);
}

PoolCounts RefreshPools(SpawnerState& s, SpawnerWorld& world) {
    const PoolCounts p = world.CountPools();
    SpawnerRecord& spw = s.spw;
    spw.freePeds = p.freePeds;
    spw.pedPoolSize = p.pedPoolSize;
    spw.freeVehs = p.freeVehs;
    spw.vehPoolSize = p.vehPoolSize;
    spw.freePool3 = p.freePool3;
    spw.pool3Size = p.pool3Size;
    spw.freePool4 = p.freePool4;
    spw.pool4Size = p.pool4Size;
    return p;
}

int PollSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out) {
    SpawnerRecord& spw = s.spw;
    if (!out || spw.configured != 1) return 0;
    spw.actorsAlive = CountAliveActors(s);
    if (spw.actorsAlive >= spw.maxAlive || !SpawnGapElapsed(spw, now)) return 0;
    if (!FootSpawnAllowed(RefreshPools(s, world))) return 0;

    const std::int32_t count = s.actors.Size();
    // The cursor skips the leading run of registered slots so that long lists are not rescanned.
    // This relies on a registered slot staying registered until the reset. It stops at the first
    // unregistered slot, which can therefore be offered again.
    if (spw.spawnCursor < 0) spw.spawnCursor = 0;
    while (spw.spawnCursor < count && s.actors[spw.spawnCursor].registered) ++spw.spawnCursor;
    for (std::int32_t i = spw.spawnCursor; i < count; ++i) {
        const ActorSlot& a = s.actors[i];
        if (!a.defined || a.registered) continue;
        // Only the offered position is shifted; the slot keeps its planned one, and the same index
        // gives the same result on a repeat.
        const Vec3 p = ClearOfVehicles(spw, i, a.pos);
        PutFloat(out, 0, p.x);
        PutFloat(out, 1, p.y);
        PutFloat(out, 2, p.z);
        PutFloat(out, 3, a.heading);
        const std::int32_t cells[] = {a.model, a.paramA, a.health, a.paramB, a.alertClass,
                                      a.alertMode, a.paramC, a.paramD, a.group, i};
        std::memcpy(out + 4, cells, sizeof cells);
        spw.lastSpawnTime = now;
        return 1;
    }
    return 0;
}

int PollVehSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out) {
    SpawnerRecord& spw = s.spw;
    if (!out || spw.configured != 1) return 0;
    spw.vehsAlive = CountAliveVehicles(s);
    if (spw.vehsAlive >= spw.maxVehAlive || !SpawnGapElapsed(spw, now)) return 0;
    if (!VehicleSpawnAllowed(RefreshPools(s, world))) return 0;

    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        const VehSlot& v = spw.vehSlots[i];
        if (!v.defined || v.registered) continue;
        PutFloat(out, 0, v.pos.x);
        PutFloat(out, 1, v.pos.y);
        PutFloat(out, 2, v.pos.z);
        PutFloat(out, 3, v.heading);
        // The fourth value tells the script whether a crew slot supplies the driver.
        const std::int32_t cells[] = {v.model, v.kind, v.group, VehicleHasRole0Crew(spw, i) ? 1 : 0, i};
        std::memcpy(out + 4, cells, sizeof cells);
        spw.lastSpawnTime = now;
        return 1;
    }
    return 0;
}

// Add all vehicles before polling: crew whose vehicle slot does not exist yet are given up for
// good, not postponed. Neither the time gap nor maxAlive applies here.
int PollCrewSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t* out) {
    SpawnerRecord& spw = s.spw;
    if (!out || spw.configured != 1 || spw.crewCount < 1) return 0;
    if (!FootSpawnAllowed(RefreshPools(s, world))) return 0;

    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (!c.defined || c.registered) continue;
        const bool vehicleKnown = c.vehSlot >= 0 && c.vehSlot < spw.vehCount && spw.vehSlots[c.vehSlot].defined;
        if (vehicleKnown && !spw.vehSlots[c.vehSlot].registered) continue;  // its vehicle comes later
        VehicleView vehicle;
        if (vehicleKnown) {
            const VehSlot& v = spw.vehSlots[c.vehSlot];
            if (v.handle != 0 && !v.wrecked && world.FindVehicle(v.handle, vehicle)) {
                out[0] = v.handle;
                out[1] = c.role;
                PutFloat(out, 2, c.offset.x);
                PutFloat(out, 3, c.offset.y);
                PutFloat(out, 4, c.offset.z);
                const std::int32_t cells[] = {c.seat, c.model, c.paramA, c.alertClass, c.group, i};
                std::memcpy(out + 5, cells, sizeof cells);
                return 1;
            }
        }
        // Marking it registered while alive stays 0 lets HasPendingForGroup and GetStatus treat it
        // as over; otherwise the fight could not finish.
        c.registered = 1;  // its vehicle is missing, wrecked or gone: given up
        ++spw.crewsRegistered;
    }
    return 0;
}

}  // namespace mod_spawner::core
