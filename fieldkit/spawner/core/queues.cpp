/*
 * Hands the monitor's findings to the caller one at a time. A poll scans the slots in order, marks
 * the first due entry as taken and returns 1, or returns 0 when nothing is due, so a caller
 * repeats it until 0. A death takes two steps: PollDead reports it, and only then does PollCleanup
 * release the body, after a delay that shrinks when the host's pools run low. The two teardown
 * pops switch configured off, which also stops the monitor's passes.
 */
#include "queues.h"

#include "spawn_plan.h"

namespace mod_spawner::core {

namespace {

constexpr std::int32_t kFastCleanupMs = 1500;
constexpr std::int32_t kSlowCleanupMs = 8000;
constexpr std::int32_t kFastWreckCleanupMs = 3000;
constexpr std::int32_t kSlowWreckCleanupMs = 12000;

void Answer2(std::int32_t* out, std::int32_t a, std::int32_t b) {
    out[0] = a;
    out[1] = b;
}
void Answer3(std::int32_t* out, std::int32_t a, std::int32_t b, std::int32_t c) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
}

}  // namespace

// One short pool is enough to hurry. With 31 free peds the delay is 1500 ms; with 32 free peds,
// 160 free in pool 3 and 32 in pool 4 it is 8000 ms. A size of 0 keeps a pool out of the decision.
std::int32_t PedCleanupDelayMs(const PoolCounts& p) {
    if ((p.pedPoolSize > 0 && p.freePeds <= 31) || (p.pool3Size > 0 && p.freePool3 <= 159)) return kFastCleanupMs;
    if (p.pool4Size == 0) return kSlowCleanupMs;
    return p.freePool4 < 32 ? kFastCleanupMs : kSlowCleanupMs;
}

// 13 free vehicles give 3000 ms, 14 give 12000 ms.
std::int32_t VehicleCleanupDelayMs(const PoolCounts& p) {
    if (p.vehPoolSize == 0) return kSlowWreckCleanupMs;
    return p.freeVehs < 14 ? kFastWreckCleanupMs : kSlowWreckCleanupMs;
}

// Reports each death once: actors first, then crew, then drivers. Drivers carry no blip, so theirs
// is returned as 0. The handle stays in the slot, because PollCleanup still needs it.
int PollDead(SpawnerState& s, std::int32_t* handle, std::int32_t* blip) {
    if (!handle || !blip) return 0;
    *handle = *blip = 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        ActorSlot& a = s.actors[i];
        if (a.registered && !a.alive && !a.deathReported) {
            a.deathReported = 1;
            *handle = a.handle;
            *blip = a.blip;
            // The blip passes to the caller; clearing it keeps PopNextCleanup from handing it out
            // again.
            a.blip = 0;
            return 1;
        }
    }
    SpawnerRecord& spw = s.spw;
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (c.registered && !c.alive && !c.deathReported) {
            c.deathReported = 1;
            *handle = c.handle;
            *blip = c.blip;
            c.blip = 0;
            return 1;
        }
    }
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        if (v.registered && v.driverHandle != 0 && !v.driverAlive && !v.driverDeathReported) {
            v.driverDeathReported = 1;
            *handle = v.driverHandle;
            return 1;
        }
    }
    return 0;
}

// Fills in the ped handle and a second value that is 1 for alert mode 2 and 0 otherwise. The flag
// cleared here is what lets WatchActors raise a repeat.
int PollAlert(SpawnerState& s, std::int32_t* out) {
    if (!out || s.spw.configured == 0) return 0;
    Answer2(out, 0, 0);
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        ActorSlot& a = s.actors[i];
        if (a.registered && a.alive && a.alertPending && a.handle != 0) {
            a.alertPending = 0;
            Answer2(out, a.handle, a.alertMode == 2 ? 1 : 0);
            return 1;
        }
    }
    return 0;
}

// Vehicle orders go out before those of single crew members. A crew answer has 0 in the first
// place, and its last value is 1 for alert classes below 2.
int PollVehDismount(SpawnerState& s, std::int32_t* out) {
    SpawnerRecord& spw = s.spw;
    if (!out || spw.configured == 0) return 0;
    Answer3(out, 0, 0, 1);
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        if (v.registered && v.dismountPending) {
            v.dismountPending = 0;
            Answer3(out, v.handle, v.driverHandle, 1);
            return 1;
        }
    }
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (c.registered && c.dismount) {
            c.dismount = 0;
            Answer3(out, 0, c.handle, c.alertClass < 2 ? 1 : 0);
            return 1;
        }
    }
    return 0;
}

int PollTurretDetach(SpawnerState& s, std::int32_t* handle) {
    SpawnerRecord& spw = s.spw;
    if (!handle || spw.configured == 0) return 0;
    *handle = 0;
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        // A gunner who died after the request is passed over. Setting the sent flag on the way out
        // stops OrderCrew from asking again.
        if (c.registered && c.alive && c.turretDetach && !c.turretDetachSent) {
            c.turretDetach = 0;
            c.turretDetachSent = 1;
            *handle = c.handle;
            return 1;
        }
    }
    return 0;
}

int PollCleanup(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* handle) {
    if (!handle) return 0;
    *handle = 0;
    const std::int32_t delay = PedCleanupDelayMs(RefreshPools(s, world));
    SpawnerRecord& spw = s.spw;
    const std::int32_t count = s.actors.Size();
    // The cursor skips only the leading run of cleaned actors, so long fights are not rescanned
    // from the start. With cleaned flags 1, 1, 0, 1 it rests at index 2, and the last one is
    // passed over by the test in the loop.
    if (spw.cleanupCursor < 0) spw.cleanupCursor = 0;
    while (spw.cleanupCursor < count && s.actors[spw.cleanupCursor].cleaned) ++spw.cleanupCursor;
    // The walk ends at the first unregistered actor; those behind it wait.
    for (std::int32_t i = spw.cleanupCursor; i < count && s.actors[i].registered; ++i) {
        ActorSlot& a = s.actors[i];
        // The death must have been reported first, since the handle is zeroed below and PollDead
        // would then have none to give.
        if (a.alive || !a.deathReported || a.cleaned || Elapsed(now, a.deathTime) < delay) continue;
        // Marked before the handle is looked at, so a slot without one is used up silently and the
        // search goes on.
        a.cleaned = 1;
        const std::int32_t h = a.handle;
        a.handle = 0;
        if (h != 0) {
            *handle = h;
            return 1;
        }
    }
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (!c.registered || c.alive || !c.deathReported || c.cleaned || Elapsed(now, c.deathTime) < delay) {
            continue;
        }
        c.cleaned = 1;
        const std::int32_t h = c.handle;
        c.handle = 0;
        if (h != 0) {
            *handle = h;
            return 1;
        }
    }
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        // PollDead skips drivers without a handle, so the handle may be zeroed only after the
        // report.
        if (v.registered && v.driverHandle != 0 && !v.driverAlive && v.driverDeathReported && !v.driverCleaned &&
            Elapsed(now, v.driverDeathTime) >= delay) {
            v.driverCleaned = 1;
            *handle = v.driverHandle;
            v.driverHandle = 0;
            return 1;
        }
    }
    return 0;
}

// Releases a vehicle together with its two extra values once it is wrecked or finished and the
// delay has passed. A wreck is released even while some of its crew live.
int PollVehWreckCleanup(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out) {
    if (!out || s.spw.configured == 0) return 0;
    Answer3(out, 0, 0, 0);
    const std::int32_t delay = VehicleCleanupDelayMs(RefreshPools(s, world));
    SpawnerRecord& spw = s.spw;
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        if (!v.registered || !(v.wrecked || !v.alive) || v.wreckCleaned || v.handle == 0) continue;
        // A vehicle finished without a wreck has no wreck time and counts from doneTime. Wrecked
        // at 10000, it is due at 22000, or at 13000 when vehicles are short.
        const std::int32_t since = v.wreckTime != 0 ? v.wreckTime : v.doneTime;
        if (Elapsed(now, since) < delay) continue;
        v.wreckCleaned = 1;
        Answer3(out, v.handle, v.extraA, v.extraB);
        v.handle = v.extraA = v.extraB = 0;
        return 1;
    }
    return 0;
}

// Teardown: gives up every actor's handle and blip, one slot per call, whether the ped is alive or
// dead. It goes by defined, not registered, so slots that were never registered are covered too.
int PopNextCleanup(SpawnerState& s, std::int32_t* handle, std::int32_t* blip) {
    if (!handle || !blip) return 0;
    s.spw.configured = 0;
    *handle = *blip = 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        ActorSlot& a = s.actors[i];
        if (a.defined && (a.handle != 0 || a.blip != 0)) {
            *handle = a.handle;
            *blip = a.blip;
            a.handle = a.blip = 0;
            a.alive = 0;
            a.cleaned = 1;
            return 1;
        }
    }
    return 0;
}

// Teardown for crew, then vehicles, in one layout of five values. Crew fill places 1, 3 and 4;
// vehicles fill 0 to 3. What a call does not fill stays 0, and what it hands out is cleared in the
// slot, so nothing comes back twice.
int PopNextVehCleanup(SpawnerState& s, std::int32_t* out) {
    if (!out) return 0;
    SpawnerRecord& spw = s.spw;
    spw.configured = 0;
    for (int i = 0; i < 5; ++i) out[i] = 0;
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        CrewSlot& c = spw.crewSlots[i];
        if (c.registered && (c.handle != 0 || c.blip != 0 || c.extra != 0)) {
            out[1] = c.handle;
            out[3] = c.extra;
            out[4] = c.blip;
            c.handle = c.blip = c.extra = 0;
            c.alive = 0;
            return 1;
        }
    }
    for (std::int32_t i = 0; i < spw.vehCount; ++i) {
        VehSlot& v = spw.vehSlots[i];
        if (v.registered && (v.handle != 0 || v.driverHandle != 0 || v.extraA != 0 || v.extraB != 0)) {
            out[0] = v.handle;
            out[1] = v.driverHandle;
            out[2] = v.extraA;
            out[3] = v.extraB;
            v.handle = v.driverHandle = v.extraA = v.extraB = 0;
            v.alive = 0;
            return 1;
        }
    }
    return 0;
}

// Unlike the polls, this marks nothing: the same ped is returned until its slot gets a blip, so
// the caller must store one before asking again. Crew with a non-zero extra are passed over.
std::int32_t PopNeedBlipForGroup(SpawnerState& s, std::int32_t group, std::int32_t* handle) {
    if (!handle || s.spw.configured == 0) return -1;
    *handle = 0;
    for (std::int32_t i = 0; i < s.actors.Size(); ++i) {
        const ActorSlot& a = s.actors[i];
        if (a.registered && a.alive && a.group == group && a.handle != 0 && a.blip == 0) {
            *handle = a.handle;
            return i;
        }
    }
    const SpawnerRecord& spw = s.spw;
    for (std::int32_t i = 0; i < spw.crewCount; ++i) {
        const CrewSlot& c = spw.crewSlots[i];
        if (c.registered && c.alive && c.group == group && c.extra == 0 && c.handle != 0 && c.blip == 0) {
            *handle = c.handle;
            // The base keeps crew ids apart from actor indices, so one return value can name
            // either kind of slot; -1 means none.
            return kCrewSlotIdBase + i;
        }
    }
    return -1;
}

}  // namespace mod_spawner::core
