/*
 * Plays burning bodies as small state machines, one per slot, and reaches the game through
 * BurnHost. StartAutomatic fills a slot that follows its own clock, while TickHeat raises an
 * actor's progress and keeps a manual slot to show it. Pass then steps the active slots, turning
 * time or progress into char level, scorch marks, smoke, sinking and hiding. The done flag
 * outlives the slot and makes later heat calls answer kBurnedAway until the tables are reset.
 * InitAtLoad has to run before anything else, because zeroed memory would name fire 0.
 */
#include "burn.h"

#include <cmath>
#include <cstring>

namespace mod_rored::core {

namespace {

// Automatic timeline.
constexpr float kAutoCharFull = 3.8f;
constexpr float kAutoSmallMark = 0.5f;
constexpr float kAutoLargeMark = 2.2f;
// StepAutomatic does not reach the sinking code before the large mark is drawn, so this must stay
// later than kAutoLargeMark and kAutoSinkEnd must stay before kAutoEnd.
constexpr float kAutoSinkStart = 3.2f;
constexpr float kAutoSinkEnd = 4.8f;
constexpr float kAutoEnd = 5.8f;
constexpr float kAutoSmokeEvery = 0.55f;
constexpr float kAutoSmokeEverySunk = 1.0f;
constexpr float kAutoFirstSmoke = 0.45f;
constexpr float kAutoSmokeRadius = 0.18f;
// Manual heat.
constexpr float kManualSmallMark = 0.25f;
constexpr float kManualLargeMark = 0.65f;
// The two marks above are progress values; this is a time on the slot's clock, which for a manual
// slot starts once progress reaches 1.
constexpr float kManualCollapse = 1.4f;
constexpr float kManualSmokeEvery = 0.45f;
constexpr float kManualFirstSmoke = 0.2f;
constexpr float kManualSmokeUntil = 2.2f;
constexpr float kManualSmokeRadius = 0.16f;
constexpr float kFireGapForSecondWave = 0.45f;
constexpr float kFireOffClockLimit = 10.0f;
// Shared.
constexpr float kSinkDepth = 0.58f;
constexpr float kHiddenBelowGround = 25.0f;
constexpr float kSmallMarkSize = 0.9f;
constexpr float kLargeMarkSize = 1.3f;
constexpr int kAutoSmallIntensity = 150;
constexpr int kManualSmallIntensity = 145;
constexpr int kLargeIntensity = 240;

// Ids 1 to 200 index the heat tables; 0 is turned away although the arrays have an entry for it.
bool IsActorId(int id) { return id >= 1 && id < kBurnActorCount; }

// Expects f from 0 to 1 and flattens both ends, so sinking starts and stops gently: 0.25 gives
// about 0.156, 0.5 gives 0.5.
float Smoothstep(float f) { return 3 * f * f - 2 * f * f * f; }

Vec3 SinkPoint(const BurnSlot& s, float f) { return {s.pos.x, s.pos.y, s.pos.z - kSinkDepth * Smoothstep(f)}; }
Vec3 HiddenPoint(const BurnSlot& s) { return {s.pos.x, s.pos.y, s.groundZ - kHiddenBelowGround}; }
Vec3 MarkPoint(const BurnSlot& s) { return {s.pos.x, s.pos.y, s.groundZ}; }
Vec3 GroundPuff(const BurnSlot& s, float lift) { return {s.pos.x, s.pos.y, s.groundZ + lift}; }

void ResetSlot(BurnSlot& s) {
    std::memset(&s, 0, sizeof s);
    // Fire 0 is a usable index for RemoveFires, so "no fire" has to be -1 and the memset alone is
    // not enough.
    s.fireId = -1;
    s.fireIdB = -1;
}

}  // namespace

float HeatStepFromHostStep(float hostStep) {
    if (!IsFinite(hostStep) || !(hostStep > 0.01f) || !(hostStep < 5.0f)) return 0.016f;
    // A host step of 1 gives 0.02; from 3 up to the limit of 5 the cap holds the result at 0.06.
    const float h = hostStep / 50.0f;
    return h > 0.06f ? 0.06f : h;
}

float GroundZFromQuery(bool found, float height, float z) {
    // For a body at z 10, ground from 8.35 to 10.35 is believed; anything else, such as a floor
    // far below, is replaced by 9.15.
    if (!found || !IsFinite(height) || height < z - 1.65f || height > z + 0.35f) return z - 0.85f;
    return height;
}

void CharMaterialColor(std::uint8_t rgba[4], float charLevel) {
    float k = 1.0f - charLevel;
    // The negated test also catches NaN. The floor of 0.12 matches kMaxCharLevel, so a fully
    // charred body keeps a trace of its colour.
    if (!(k >= 0.12f)) k = 0.12f;
    if (k > 1.0f) k = 1.0f;
    // Works in place, so it must be given the original colour: a second pass would darken it
    // again. At level 0.5 a red of 200 becomes 100 and a green of 200 becomes 92.
    rgba[0] = static_cast<std::uint8_t>(std::floor(k * rgba[0]));
    rgba[1] = static_cast<std::uint8_t>(std::floor(0.92f * k * rgba[1]));
    rgba[2] = static_cast<std::uint8_t>(std::floor(0.88f * k * rgba[2]));
}

void BurnTables::InitAtLoad() {
    std::memset(this, 0, sizeof *this);
    // Forgets hooks and fires without telling the host, which suits load time; during play
    // ClearAll is the one that releases them.
    for (BurnSlot& s : slots) ResetSlot(s);
    shadowSeq = kInitialShadowSeq;
}

void BurnTables::ClearAll(BurnHost& host) {
    // Hooks and fires are released before the wipe below, which would lose the mesh pointers and
    // fire ids needed for it.
    for (BurnSlot& s : slots) {
        if (!s.active) continue;
        Detach(s, host);
        RemoveFires(s, host);
    }
    for (BurnSlot& s : slots) ResetSlot(s);
    std::memset(progress, 0, sizeof progress);
    std::memset(done, 0, sizeof done);
    std::memset(molotovWaves, 0, sizeof molotovWaves);
    std::memset(wasOnFire, 0, sizeof wasOnFire);
    std::memset(fireOffSec, 0, sizeof fireOffSec);
    activeCount = 0;
}

void BurnTables::RefreshTransform(BurnSlot& s, BurnHost& host) {
    BodyFrame frame;
    // On failure the slot keeps its last known pose and ground height.
    if (!host.IsPedValid(s.ped) || !host.ReadFrame(s.ped, frame)) return;
    s.pos = frame.pos;
    s.right = frame.right;
    s.fwd = frame.fwd;
    s.up = frame.up;
    float height = 0;
    // The query starts 1.0 above the body, so one lying slightly under the surface can still find
    // it.
    const bool found = host.QueryGround({s.pos.x, s.pos.y, s.pos.z + 1.0f}, height);
    s.groundZ = GroundZFromQuery(found, height, s.pos.z);
}

void BurnTables::Attach(BurnSlot& s, BurnHost& host) {
    s.hookedAtomic = nullptr;
    s.origRenderCB = nullptr;
    // Both Attach and Detach zero the char level, so callers that rehook a burning body must put
    // it back afterwards.
    s.charLevel = 0;
    host.AttachCharHook(s);
}

void BurnTables::Detach(BurnSlot& s, BurnHost& host) {
    // A second call finds no hook and does nothing to the host; StepAutomatic relies on this when
    // it detaches at sinking and again at the end.
    if (s.hookedAtomic) host.DetachCharHook(s);
    s.hookedAtomic = nullptr;
    s.origRenderCB = nullptr;
    s.charLevel = 0;
}

void BurnTables::RemoveFires(BurnSlot& s, BurnHost& host) {
    if (s.fireId >= 0) host.RemoveFire(s.fireId);
    if (s.fireIdB >= 0) host.RemoveFire(s.fireIdB);
    s.fireId = -1;
    s.fireIdB = -1;
}

const BurnSlot* BurnTables::SlotOfAtomic(const void* atomic) const {
    for (const BurnSlot& s : slots) {
        if (s.active && s.hookedAtomic == atomic) return &s;
    }
    return nullptr;
}

// Returns 1 when the body burns, including when it already did, and 0 when it is invalid,
// unreadable or no slot is free. An actor id of 0 or less is matched by ped alone. Unlike
// EnsureManualSlot it evicts nobody.
int BurnTables::StartAutomatic(void* ped, int actorId, BurnHost& host) {
    if (!host.IsPedValid(ped)) return 0;
    for (const BurnSlot& s : slots) {
        if (s.active && (s.ped == ped || (actorId > 0 && s.actorId == actorId))) return 1;
    }
    int index = -1;
    for (int i = 0; i < kBurnSlotCount && index < 0; ++i) {
        if (!slots[i].active) index = i;
    }
    if (index < 0) return 0;
    BodyFrame frame;
    // Read before the slot is touched, so a failure leaves the tables as they were.
    if (!host.ReadFrame(ped, frame)) return 0;

    BurnSlot& s = slots[index];
    ResetSlot(s);
    s.active = 1;
    s.actorId = actorId;
    s.ped = ped;
    s.pos = frame.pos;
    s.right = frame.right;
    s.fwd = frame.fwd;
    s.up = frame.up;
    float height = 0;
    const bool found = host.QueryGround({s.pos.x, s.pos.y, s.pos.z + 1.0f}, height);
    s.groundZ = GroundZFromQuery(found, height, s.pos.z);
    s.nextSmoke = kAutoFirstSmoke;
    s.shadowId = ++shadowSeq;
    Attach(s, host);
    ++activeCount;
    s.fireId = host.StartFire({s.pos.x, s.pos.y, s.groundZ + 0.03f});
    host.SmokePuff(GroundPuff(s, 0.08f));
    return 1;
}

// `actorId` must already be in range, as TickHeat ensures, because it indexes progress unchecked.
// Matching by actor comes before matching by ped, so an actor who got a new body keeps his slot.
void BurnTables::EnsureManualSlot(void* ped, int actorId, BurnHost& host) {
    int match = -1;
    for (int i = 0; i < kBurnSlotCount && match < 0; ++i) {
        if (slots[i].active && slots[i].actorId == actorId) match = i;
    }
    for (int i = 0; i < kBurnSlotCount && match < 0; ++i) {
        if (slots[i].active && slots[i].ped == ped) match = i;
    }
    if (match >= 0) {
        BurnSlot& s = slots[match];
        const float charLevel = s.charLevel;
        // The actor has another body now: the hook moves to its mesh, and the char level is
        // carried across because rehooking clears it.
        if (s.actorId == actorId && s.ped != ped) {
            Detach(s, host);
            s.ped = ped;
            Attach(s, host);
            s.charLevel = charLevel;
        } else if (!s.hookedAtomic) {
            Attach(s, host);
            s.charLevel = charLevel;
        }
        // At full heat the stored pose is left alone, since the collapse sinks from it; reading
        // back a lowered body would push it down further.
        if (!s.sunk && progress[actorId] < 1.0f) RefreshTransform(s, host);
        return;
    }

    int index = -1;
    for (int i = 0; i < kBurnSlotCount && index < 0; ++i) {
        if (!slots[i].active) index = i;
    }
    if (index < 0) {
        // With all slots taken, the manual one with the least progress gives way: of 0.3, 0.1 and
        // 1.0 the 0.1 goes. Automatic and collapsing slots stay. The evicted actor keeps his
        // progress and can get a slot again later.
        for (int i = 0; i < kBurnSlotCount; ++i) {
            const BurnSlot& s = slots[i];
            if (!s.manual || !IsActorId(s.actorId)) continue;
            const float p = progress[s.actorId];
            if (p < 1.0f && (index < 0 || p < progress[slots[index].actorId])) index = i;
        }
        if (index < 0) return;
        Detach(slots[index], host);
        slots[index].active = 0;
        if (activeCount > 0) --activeCount;
    }

    BurnSlot& s = slots[index];
    ResetSlot(s);
    s.active = 1;
    s.manual = 1;
    s.actorId = actorId;
    s.ped = ped;
    s.nextSmoke = kManualFirstSmoke;
    s.shadowId = ++shadowSeq;
    RefreshTransform(s, host);
    Attach(s, host);
    const float p = progress[actorId];
    // Starts the colour at the heat already gathered, so a body returning after eviction does not
    // look fresh.
    s.charLevel = kMaxCharLevel * (p < 0 ? 0.0f : (p > 1 ? 1.0f : p));
    ++activeCount;
}

// Full heat with a slot still active means the collapse is playing; without one nothing is left to
// play, so the actor is marked done here.
int BurnTables::Completion(int actorId) {
    for (const BurnSlot& s : slots) {
        if (s.active && s.actorId == actorId) return kBurnCollapsing;
    }
    done[actorId] = true;
    return kBurnedAway;
}

int BurnTables::TickHeat(void* ped, int actorId, int mode, float h, BurnHost& host) {
    if (!IsActorId(actorId)) return kBurnInProgress;
    if (done[actorId]) return kBurnedAway;
    const float p = progress[actorId];

    // Mode 0 adds no heat; it just keeps a slot for an actor who already has some.
    if (mode == 0) {
        if (p <= 0.001f) return kBurnInProgress;
        if (host.IsPedValid(ped)) EnsureManualSlot(ped, actorId, host);
        return progress[actorId] >= 1.0f ? Completion(actorId) : kBurnInProgress;
    }
    if (p >= 1.0f) return Completion(actorId);

    if (mode == 1) {
        if (!host.IsPedValid(ped)) return kBurnInProgress;
        EnsureManualSlot(ped, actorId, host);
        // With h at 0.02 this adds 0.005 a call, about 200 calls to full. kBurnBecameFull is
        // returned on the call that gets there; the next one goes to Completion.
        const float next = p + 0.25f * h;
        if (next < 0) {
            progress[actorId] = 0;
            return kBurnInProgress;
        }
        progress[actorId] = next < 1.0f ? next : 1.0f;
        return progress[actorId] >= 1.0f ? kBurnBecameFull : kBurnInProgress;
    }
    if (mode == 2) {
        if (!host.IsPedValid(ped)) return kBurnInProgress;
        EnsureManualSlot(ped, actorId, host);
        // The first wave of fire stops at half. The cap rises to 1 once the fire has been off for
        // 0.45 and heat comes again; unbroken fire keeps that clock at 0 and progress at 0.5.
        float cap = 0.5f;
        if (molotovWaves[actorId] == 0) {
            molotovWaves[actorId] = 1;
        } else if (molotovWaves[actorId] == 1) {
            if (fireOffSec[actorId] >= kFireGapForSecondWave) {
                molotovWaves[actorId] = 2;
                cap = 1.0f;
            }
        } else {
            cap = 1.0f;
        }
        wasOnFire[actorId] = true;
        fireOffSec[actorId] = 0;
        // Keeps heat gained through mode 1: without this, a progress of 0.7 would be clamped down
        // to 0.5.
        if (p >= cap) return kBurnInProgress;
        const float next = Clamp(p + h / 3.2f, 0.0f, cap);
        progress[actorId] = next;
        return next >= 1.0f ? kBurnBecameFull : kBurnInProgress;
    }
    return kBurnInProgress;
}

void BurnTables::FireBookkeeping(float dt) {
    for (int id = 1; id < kBurnActorCount; ++id) {
        // Consumes the flag TickHeat set since the previous run, so the clock starts on the
        // following one. With dt 0.1, five more runs without fire reach 0.5 and open the second
        // wave.
        if (wasOnFire[id]) {
            wasOnFire[id] = false;
            fireOffSec[id] = 0;
        } else if (fireOffSec[id] < kFireOffClockLimit) {
            fireOffSec[id] += dt;
        }
    }
}

void BurnTables::Smoke(int index, float radius, BurnHost& host) {
    const BurnSlot& s = slots[index];
    const float i = static_cast<float>(index);
    // Different rates for x and y make the puffs wander, and the index shifts the phase so that
    // slots do not move in step.
    host.SmokePuff({s.pos.x + radius * std::sin(7.3f * s.time + i), s.pos.y + radius * std::cos(5.9f * s.time + i),
                    s.groundZ + 0.08f});
}

void BurnTables::Pass(float dt, BurnHost& host) {
    // Code that fills a slot must raise activeCount, or this exit would skip it; the recount below
    // accounts for slots that ended in this pass.
    if (activeCount <= 0) return;
    int stillActive = 0;
    for (int i = 0; i < kBurnSlotCount; ++i) {
        if (!slots[i].active) continue;
        if (slots[i].manual) {
            StepManual(i, dt, host);
        } else {
            StepAutomatic(i, dt, host);
        }
        if (slots[i].active) ++stillActive;
    }
    activeCount = stillActive;
}

void BurnTables::StepAutomatic(int index, float dt, BurnHost& host) {
    BurnSlot& s = slots[index];
    s.time += dt;
    s.charLevel = kMaxCharLevel * (s.time / kAutoCharFull < 1.0f ? s.time / kAutoCharFull : 1.0f);
    if (s.time >= s.nextSmoke && s.time < kAutoEnd) {
        Smoke(index, kAutoSmokeRadius, host);
        s.nextSmoke = s.time + (s.sunk ? kAutoSmokeEverySunk : kAutoSmokeEvery);
    }
    // The stages run in order but can both pass in one long step: a time of 2.5 draws both marks,
    // under the same shadow id.
    if (s.scorchStage == 0 && s.time >= kAutoSmallMark) {
        host.ScorchMark(s.shadowId, MarkPoint(s), kSmallMarkSize, kAutoSmallIntensity);
        s.scorchStage = 1;
    }
    if (s.scorchStage == 1 && s.time >= kAutoLargeMark) {
        host.ScorchMark(s.shadowId, MarkPoint(s), kLargeMarkSize, kLargeIntensity);
        s.scorchStage = 2;
    }
    if (s.scorchStage < 2) return;

    if (!s.sunk) {
        if (s.time < kAutoSinkStart) return;
        if (s.time < kAutoSinkEnd) {
            // At time 4.0 the fraction is 0.5, so the body is drawn 0.29 below its stored
            // position.
            if (host.IsPedValid(s.ped)) host.SinkBody(s, SinkPoint(s, (s.time - kAutoSinkStart) / (kAutoSinkEnd - kAutoSinkStart)));
            return;
        }
        // Runs once, guarded by sunk, even when a long step jumped over the sinking. The actor
        // counts as done from here, while the slot lives on until kAutoEnd for its main fire and
        // last smoke.
        s.sunk = 1;
        if (IsActorId(s.actorId)) done[s.actorId] = true;
        Detach(s, host);
        if (host.IsPedValid(s.ped)) host.HideBody(s, HiddenPoint(s));
        host.SmokePuff(GroundPuff(s, 0.06f));
        if (s.fireIdB >= 0) {
            host.RemoveFire(s.fireIdB);
            s.fireIdB = -1;
        }
    }
    if (s.time >= kAutoEnd) {
        Detach(s, host);
        RemoveFires(s, host);
        host.SmokePuff(GroundPuff(s, 0.06f));
        s.active = 0;
    }
}

void BurnTables::StepManual(int index, float dt, BurnHost& host) {
    BurnSlot& s = slots[index];
    // The body is gone, so the slot is dropped without marking the actor done; if his progress was
    // full, Completion does that on the next heat call.
    if (!host.IsPedValid(s.ped)) {
        Detach(s, host);
        s.active = 0;
        return;
    }
    const float p = IsActorId(s.actorId) ? progress[s.actorId] : 0.0f;
    if (p < 0) {
        s.charLevel = 0;
        return;
    }
    s.charLevel = kMaxCharLevel * (p < 1.0f ? p : 1.0f);
    if (s.scorchStage == 0 && p >= kManualSmallMark) {
        host.ScorchMark(s.shadowId, MarkPoint(s), kSmallMarkSize, kManualSmallIntensity);
        s.scorchStage = 1;
    }
    if (s.scorchStage == 1 && p >= kManualLargeMark) {
        host.ScorchMark(s.shadowId, MarkPoint(s), kLargeMarkSize, kLargeIntensity);
        s.scorchStage = 2;
    }
    if (p < 1.0f) return;

    // True when the clock has not started, that is on the first step at full heat: the final pose
    // is taken and the large mark drawn there before sinking begins.
    if (s.time <= 0.0001f) {
        RefreshTransform(s, host);
        host.ScorchMark(s.shadowId, MarkPoint(s), kLargeMarkSize, kLargeIntensity);
        s.scorchStage = 2;
    }
    s.time += dt;
    if (s.time >= s.nextSmoke && s.time < kManualSmokeUntil) {
        Smoke(index, kManualSmokeRadius, host);
        s.nextSmoke = s.time + kManualSmokeEvery;
    }
    if (s.time < kManualCollapse) {
        const float f = s.time / kManualCollapse;
        // Halfway, at time 0.7, the body is 0.29 down; the full 0.58 is approached as the time
        // nears 1.4.
        host.SinkBody(s, SinkPoint(s, f > 0 ? f : 0.0f));
        return;
    }
    // Unlike the automatic timeline, hiding and freeing the slot happen in the same step.
    s.sunk = 1;
    if (IsActorId(s.actorId)) done[s.actorId] = true;
    Detach(s, host);
    host.HideBody(s, HiddenPoint(s));
    host.SmokePuff(GroundPuff(s, 0.06f));
    s.active = 0;
}

}  // namespace mod_rored::core
