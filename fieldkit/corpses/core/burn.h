// Burning corpses: 32 burn slots played by a fixed automatic timeline or driven by the script's
// heat calls, and the per-actor heat tables. The host's side (fires, smoke, scorch marks, mesh
// hooks, writes to the body) goes through BurnHost.
#pragma once
#include <cstdint>

#include "carry_math.h"

namespace mod_rored::core {

constexpr int kBurnSlotCount = 32;
constexpr int kBurnActorCount = 201;
constexpr std::uint32_t kInitialShadowSeq = 0x51A00000u;
constexpr float kMaxCharLevel = 0.88f;

enum BurnStatus : int {
    kBurnInProgress = 0,
    kBurnBecameFull = 1,
    kBurnCollapsing = 2,
    kBurnedAway = 3,
};

struct BurnSlot {
    std::uint8_t active;
    std::uint8_t sunk;
    std::uint8_t manual;
    std::uint8_t scorchStage;  // 0 none, 1 small mark, 2 large mark
    std::int32_t actorId;
    void* ped;
    void* hookedAtomic;
    void* origRenderCB;
    float charLevel;
    Vec3 pos, right, fwd, up;
    float groundZ;
    float time;
    float nextSmoke;
    std::int32_t fireId;
    std::int32_t fireIdB;
    std::uint32_t shadowId;
};

class BurnHost {
public:
    virtual bool IsPedValid(void* ped) = 0;
    virtual bool ReadFrame(void* ped, BodyFrame& out) = 0;
    // Host ground height below the point; false when the host reports no ground.
    virtual bool QueryGround(Vec3 at, float& height) = 0;
    // Install / remove the char render callback on the slot's mesh (the slot's hook fields are
    // cleared by the caller before an attach and after a detach).
    virtual void AttachCharHook(BurnSlot& slot) = 0;
    virtual void DetachCharHook(BurnSlot& slot) = 0;
    virtual int StartFire(Vec3 at) = 0;
    virtual void RemoveFire(int index) = 0;
    virtual void SmokePuff(Vec3 at) = 0;
    virtual void ScorchMark(std::uint32_t shadowId, Vec3 at, float size, int intensity) = 0;
    // Physics lock, then the body written at `at` with the slot's axes, no world re-insert.
    virtual void SinkBody(const BurnSlot& slot, Vec3 at) = 0;
    // Physics lock, visible flag cleared, then written at `at` like SinkBody.
    virtual void HideBody(const BurnSlot& slot, Vec3 at) = 0;

protected:
    ~BurnHost() = default;
};

// Heat step from the host's time step (1/50 s units): step / 50 when finite and in (0.01, 5),
// capped at 0.06; else 0.016.
float HeatStepFromHostStep(float hostStep);
// Ground under a point from the host's answer to the query at z + 1.
float GroundZFromQuery(bool found, float height, float z);
// Material colour charred by `charLevel` (r, g, b darkened, alpha kept).
void CharMaterialColor(std::uint8_t rgba[4], float charLevel);

struct BurnTables {
    BurnSlot slots[kBurnSlotCount];
    float progress[kBurnActorCount];
    bool done[kBurnActorCount];
    std::uint8_t molotovWaves[kBurnActorCount];
    bool wasOnFire[kBurnActorCount];
    float fireOffSec[kBurnActorCount];
    std::int32_t activeCount;
    std::uint32_t shadowSeq;

    // Zero state at load: empty slots with no fires, the shadow ids starting above the seed.
    void InitAtLoad();
    // The reset: hooks detached and fires removed for active slots, then everything zeroed
    // (the shadow sequence goes on).
    void ClearAll(BurnHost& host);

    int StartAutomatic(void* ped, int actorId, BurnHost& host);
    int TickHeat(void* ped, int actorId, int mode, float heatStep, BurnHost& host);
    void EnsureManualSlot(void* ped, int actorId, BurnHost& host);

    // Start of pass 8: the fire-off clocks of the actors.
    void FireBookkeeping(float dt);
    // Pass 8 proper: every active slot in index order, then the active count recounted.
    void Pass(float dt, BurnHost& host);

    // First active slot whose hooked mesh is `atomic`, or null.
    const BurnSlot* SlotOfAtomic(const void* atomic) const;

    void RefreshTransform(BurnSlot& slot, BurnHost& host);
    void Attach(BurnSlot& slot, BurnHost& host);
    void Detach(BurnSlot& slot, BurnHost& host);

private:
    void StepAutomatic(int index, float dt, BurnHost& host);
    void StepManual(int index, float dt, BurnHost& host);
    void Smoke(int index, float radius, BurnHost& host);
    void RemoveFires(BurnSlot& slot, BurnHost& host);
    int Completion(int actorId);
};

}  // namespace mod_rored::core
