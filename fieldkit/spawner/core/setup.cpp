/*
 * Builds the plan of a fight and keeps its books. Configure wipes everything, then the Add
 * functions append actor, vehicle and crew slots to fixed indices, correcting out-of-range script
 * values as they go. Once the script has tried to create an entity, the Register functions record
 * its handle under that index; a zero handle counts as tried and already over. The group and
 * status queries derive their answers from these slot flags on each call, so a slot never
 * registered keeps the fight running.
 */
#include "setup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mod_spawner::core {

namespace {

constexpr int kCrowdWindow = 32;
constexpr float kCrowdRadiusSq = 4.84f;   // 2.2 m
constexpr float kCrowdHeight = 1.5f;
// One untouched spot, 6 places on the inner ring and 10 on the outer one make 17, after which the
// pattern starts over.
constexpr int kCrowdCycle = 17;
constexpr float kInnerRing = 0.95f;
constexpr float kInnerStep = 1.04719755f;  // 60 degrees
constexpr float kOuterRing = 1.65f;
constexpr float kOuterStep = 0.62831853f;  // 36 degrees
constexpr float kOuterStart = 0.314159f;   // 18 degrees
constexpr std::int32_t kGroupWithVehicles = 28;

// Script cells carry floats as raw 32-bit patterns; memcpy reinterprets the bits without breaking
// the aliasing rules, where a cast would convert the integer's value.
float CellFloat(const std::int32_t* buf, int i) {
    float v;
    std::memcpy(&v, buf + i, sizeof v);
    return v;
}

// Replaces a bad value instead of clamping it: with range 0..3 and fallback 1, a 9 becomes 1, not
// 3.
std::int32_t InRangeOr(std::int32_t v, std::int32_t lo, std::int32_t hi, std::int32_t otherwise) {
    return v >= lo && v <= hi ? v : otherwise;
}

// Counts recent slots near the requested spot and uses that number to pick a place around it.
// Stored positions are already spread, but both rings lie within the 2.2 m radius, so earlier
// arrivals at the same spot still count. The third soldier at one point finds 2 neighbours and
// moves 0.95 m out at 60 degrees, about 0.48 m in x and 0.82 m in y.
Vec3 SpreadOut(const ActorList& actors, Vec3 p) {
    const std::int32_t count = actors.Size();
    int near = 0;
    for (std::int32_t i = std::max(count - kCrowdWindow, 0); i < count; ++i) {
        const Vec3& q = actors[i].pos;
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        if (dx * dx + dy * dy < kCrowdRadiusSq && dz > -kCrowdHeight && dz < kCrowdHeight) ++near;
    }
    const int v = near % kCrowdCycle;
    float radius = 0, angle = 0;
    if (v >= 1 && v <= 6) {
        radius = kInnerRing;
        angle = static_cast<float>(v - 1) * kInnerStep;
    } else if (v >= 7) {
        radius = kOuterRing;
        // The 18 degree start and 36 degree steps place the ten outer spots: 7 neighbours give 18
        // degrees, 16 give 342.
        angle = static_cast<float>(v - 7) * kOuterStep + kOuterStart;
    }
    if (radius > 0) {
        p.x += radius * std::cos(angle);
        p.y += radius * std::sin(angle);
    }
    return p;
}

}  // namespace

bool VehicleHasRole0Crew(const SpawnerRecord& spw, std::int32_t vehIndex) {
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        const CrewSlot& c = spw.crewSlots[i];
        if (c.defined && c.vehSlot == vehIndex && c.role == 0) return true;
    }
    return false;
}

std::int32_t CountAliveActors(const SpawnerState& s) {
    std::int32_t alive = 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        if (s.actors[i].registered && s.actors[i].alive) ++alive;
    }
    return alive;
}

std::int32_t CountAliveVehicles(const SpawnerState& s) {
    std::int32_t alive = 0;
    for (std::int32_t i = 0; i < s.spw.vehCount; ++i) {
        if (s.spw.vehSlots[i].registered && s.spw.vehSlots[i].alive) ++alive;
    }
    return alive;
}

void ResetSpawner(SpawnerState& s) {
    // Clearing the flag alone turns the preview off; its other fields keep their old values.
    s.turPrev.slot.active = 0;
    std::memset(&s.spw, 0, sizeof s.spw);
    s.actors.Clear();
    // The limits must follow the memset, which would otherwise leave them at zero and block every
    // spawn poll that checks them.
    s.spw.maxAlive = kDefaultMaxAlive;
    s.spw.maxVehAlive = kDefaultMaxVehAlive;
}

// Has to run before slots are added or the vehicle limit is set, since the reset discards both. A
// maxAlive of 2 becomes 4, and 50 becomes 30.
std::int32_t Configure(SpawnerState& s, std::int32_t maxAlive) {
    ResetSpawner(s);
    s.spw.configured = 1;
    s.spw.maxVehAlive = kDefaultMaxVehAlive;
    s.spw.maxAlive = std::clamp<std::int32_t>(maxAlive, 4, 30);
    return s.spw.maxAlive;
}

std::int32_t SetMaxVehAlive(SpawnerState& s, std::int32_t n) {
    // The result stays within 1..10: 0 or a negative number gives 1, 25 gives 10.
    s.spw.maxVehAlive = n <= 0 ? 1 : std::min<std::int32_t>(n, kDefaultMaxVehAlive);
    return s.spw.maxVehAlive;
}

void UpdatePlayer(SpawnerState& s, std::int32_t now, float x, float y, float z, std::int32_t stamp) {
    s.spw.playerPos = {x, y, z};
    s.spw.playerKnown = 1;
    // A zero stamp still moves the known position but leaves the time of the last stamped update
    // alone.
    if (stamp != 0) s.spw.playerTime = now;
}

// The new slot's index is the returned count minus one. A full list returns the same count as
// before, so a caller notices the refusal only by comparing.
std::int32_t AddActorSlot(SpawnerState& s, const ActorSlotArgs& a) {
    if (s.actors.Size() >= kMaxActorSlots) return s.spw.actorCount;
    ActorSlot slot{};
    slot.defined = 1;
    // Must come before the append, or the slot would count itself as a neighbour.
    slot.pos = SpreadOut(s.actors, {a.x, a.y, a.z});
    slot.heading = a.heading;
    slot.model = a.model == 0 ? 7 : a.model;
    slot.paramA = a.paramA;
    // Values up to 24 are treated as unset: 24 gives 100, 25 stays 25, and 5000 is cut to 1000.
    slot.health = a.health <= 24 ? 100 : std::min<std::int32_t>(a.health, 1000);
    slot.paramB = std::clamp<std::int32_t>(a.paramB, 0, 500);
    slot.alertClass = a.alertClass;
    slot.alertMode = a.alertMode;
    // Kept just for modes 0 and 2, the two in which RegisterPed starts the actor unalerted.
    slot.paramC = (a.alertMode == 0 || a.alertMode == 2) ? a.paramC : 0;
    slot.paramD = a.paramD;
    slot.group = a.group;
    s.actors.Append(slot);
    s.spw.actorCount = s.actors.Size();
    return s.spw.actorCount;
}

std::int32_t AddVehSlot(SpawnerState& s, const std::int32_t* buf) {
    if (!buf || s.spw.vehCount >= kMaxVehSlots) return s.spw.vehCount;
    VehSlot& v = s.spw.vehSlots[s.spw.vehCount];
    v = VehSlot{};
    v.defined = 1;
    v.pos = {CellFloat(buf, 0), CellFloat(buf, 1), CellFloat(buf, 2)};
    v.heading = CellFloat(buf, 3);
    v.model = buf[4] < 400 ? 411 : buf[4];
    v.kind = InRangeOr(buf[5], 0, 4, 0);
    v.group = buf[6];
    return ++s.spw.vehCount;
}

std::int32_t AddCrewSlot(SpawnerState& s, const std::int32_t* buf) {
    if (!buf || s.spw.crewCount >= kMaxCrewSlots) return s.spw.crewCount;
    CrewSlot& c = s.spw.crewSlots[s.spw.crewCount];
    c = CrewSlot{};
    c.defined = 1;
    // Clamped to the table size, not to vehCount, so crew may be added before their vehicle. The
    // clamp also keeps the list heads below within bounds.
    c.vehSlot = std::clamp<std::int32_t>(buf[0], 0, kMaxVehSlots - 1);
    c.role = InRangeOr(buf[1], 0, 4, 0);
    c.offset = {CellFloat(buf, 2), CellFloat(buf, 3), CellFloat(buf, 4)};
    c.seat = InRangeOr(buf[5], 0, 3, 1);
    c.model = buf[6] == 0 ? 102 : buf[6];
    c.paramA = buf[7] < 0 ? 30 : buf[7];
    c.alertClass = InRangeOr(buf[8], 0, 4, 0);
    c.group = buf[9];
    // Appends the slot to its vehicle's list, storing index + 1 because 0 ends a list. If crew
    // slots 0 and 2 belong to vehicle 5, crewFirst[5] is 1, crewNext[0] is 3 and crewLast[5] is 3.
    // The new slot's own next entry is still 0 from the reset.
    const auto listed = static_cast<std::int16_t>(s.spw.crewCount + 1);
    std::int16_t& last = s.spw.crewLast[c.vehSlot];
    (last != 0 ? s.spw.crewNext[last - 1] : s.spw.crewFirst[c.vehSlot]) = listed;
    last = listed;
    return ++s.spw.crewCount;
}

// Answers a PollSpawn offer; until this sets registered, the same slot can be offered again.
// Handle 0 means no ped exists, so the slot is marked dead, reported and cleaned at once.
// Registering a slot twice overwrites it without counting it twice.
void RegisterPed(SpawnerState& s, std::int32_t now, std::int32_t slot, std::int32_t handle, std::int32_t blip) {
    if (!s.actors.Contains(slot)) return;
    ActorSlot& a = s.actors[slot];
    if (!a.registered) ++s.spw.actorsRegistered;
    a.registered = 1;
    a.alive = handle != 0;
    a.deathReported = a.cleaned = handle == 0;
    a.alerted = a.alertMode != 0 && a.alertMode != 2;
    a.alertPending = 0;
    a.time = now;
    a.handle = handle;
    a.blip = blip;
    s.spw.actorsAlive = CountAliveActors(s);
}

// Tracks vehicle and driver separately, since either may exist without the other. A missing
// vehicle counts as wrecked and cleaned, and a missing driver as reported and cleaned, so neither
// holds GetStatus at 1.
void RegisterVeh(SpawnerState& s, std::int32_t slot, std::int32_t handle, std::int32_t driverHandle,
                 std::int32_t dismountNearPlayer, std::int32_t extraA, std::int32_t extraB) {
    if (slot < 0 || slot >= s.spw.vehCount) return;
    VehSlot& v = s.spw.vehSlots[slot];
    if (!v.registered) ++s.spw.vehsRegistered;
    v.registered = 1;
    v.alive = handle != 0;
    v.wrecked = v.wreckCleaned = handle == 0;
    v.dismountNearPlayer = dismountNearPlayer != 0;
    v.dismountTriggered = v.dismountPending = 0;
    v.driverAlive = driverHandle != 0;
    v.driverDeathReported = v.driverCleaned = driverHandle == 0;
    v.handle = handle;
    v.driverHandle = driverHandle;
    v.extraA = extraA;
    v.extraB = extraB;
    v.wreckTime = 0;
    s.spw.vehsAlive = CountAliveVehicles(s);
}

void RegisterCrew(SpawnerState& s, std::int32_t slot, std::int32_t handle, std::int32_t extra) {
    if (slot < 0 || slot >= s.spw.crewCount) return;
    CrewSlot& c = s.spw.crewSlots[slot];
    if (!c.registered) ++s.spw.crewsRegistered;
    c.registered = 1;
    c.alive = handle != 0;
    c.deathReported = c.cleaned = handle == 0;
    c.handle = handle;
    c.extra = extra;
}

void SetSlotBlip(SpawnerState& s, std::int32_t slotId, std::int32_t blip) {
    if (slotId >= kCrewSlotIdBase) {
        // Id 100003 means crew slot 3; ids beyond the crew count are ignored.
        const std::int32_t crew = slotId - kCrewSlotIdBase;
        if (crew < s.spw.crewCount) s.spw.crewSlots[crew].blip = blip;
    } else if (s.actors.Contains(slotId)) {
        s.actors[slotId].blip = blip;
    }
}

// A member is pending while it is still to be created or is alive, so a group between waves is not
// taken for beaten.
std::int32_t HasPendingForGroup(const SpawnerState& s, std::int32_t group) {
    if (!s.spw.configured) return 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        const ActorSlot& a = s.actors[i];
        if (a.defined && a.group == group && (!a.registered || a.alive)) return 1;
    }
    for (std::int32_t i = 0; i < s.spw.crewCount; ++i) {
        const CrewSlot& c = s.spw.crewSlots[i];
        if (c.defined && c.group == group && (!c.registered || c.alive)) return 1;
    }
    if (group == kGroupWithVehicles) {
        for (std::int32_t i = 0; i < s.spw.vehCount; ++i) {
            const VehSlot& v = s.spw.vehSlots[i];
            if (v.registered && v.driverAlive) return 1;
            // A vehicle still to come without role 0 crew may bring its own driver through
            // RegisterVeh. With such crew, the driver was already judged in the crew loop.
            if (v.defined && !v.registered && !VehicleHasRole0Crew(s.spw, i)) return 1;
        }
    }
    return 0;
}

// Vehicles hold the status at 1 longest: wreck and driver must both be over and the wreck cleaned.
// A configured fight without slots gives 2.
std::int32_t GetStatus(const SpawnerState& s) {
    if (!s.spw.configured) return 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        if (!s.actors[i].registered || s.actors[i].alive) return 1;
    }
    for (std::int32_t i = 0; i < s.spw.vehCount; ++i) {
        const VehSlot& v = s.spw.vehSlots[i];
        if (!v.registered || v.alive || v.driverAlive || !v.wreckCleaned) return 1;
    }
    for (std::int32_t i = 0; i < s.spw.crewCount; ++i) {
        if (!s.spw.crewSlots[i].registered || s.spw.crewSlots[i].alive) return 1;
    }
    return 2;
}

}  // namespace mod_spawner::core
