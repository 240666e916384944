// Carrying a corpse on the carrier's left shoulder, the control lock and the headless bleed.
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

namespace mod_rored {

namespace {

constexpr float kBleedSeconds = 3.0f;
constexpr int kNeckBone = 5;
constexpr int kLeftShoulderBone = 32;
constexpr int kRootBone = 1;

}  // namespace

// With the lock on and no carrier set, the pad is still cleared. This pass ends the lock only when
// a carrier is set but no longer a live ped; it then drops corpse, carrier and lock together and
// gives the pad actions back.
void RunControlLockPass() {
    const bool carrierValid = g_carryPlayerPed && IsValidPed(g_carryPlayerPed);
    if (g_carryLockActive && (!g_carryPlayerPed || carrierValid)) {
        ClearPadButtons();
        SetPadActionsDisabled(true);
    }
    if (g_carryPlayerPed && !carrierValid) {
        g_carryCorpsePed = nullptr;
        g_carryLockActive = false;
        g_carryPlayerPed = nullptr;
        SetPadActionsDisabled(false);
    }
}

// Gives a headless corpse one timer. The search goes on after a free entry is found, because the
// same ped may stand further along. With no free entry, the one that has run longest gives way: of
// 0.5, 2.9 and 1.2 seconds, the 2.9 one is replaced.
void RegisterHeadlessBleed(void* ped) {
    if (!IsValidPed(ped) || !IsHeadless(ped) || HasBleedEnded(ped)) return;
    HeadlessBleed* target = nullptr;
    for (HeadlessBleed& entry : g_headlessBleed) {
        if (entry.active && entry.ped == ped) return;
        if (!target && !entry.active) target = &entry;
    }
    if (!target) {
        target = &g_headlessBleed[0];
        for (HeadlessBleed& entry : g_headlessBleed) {
            if (entry.seconds > target->seconds) target = &entry;
        }
    }
    *target = HeadlessBleed{ped, 0.0f, true};
}

void RunBleedTimers(float dt) {
    for (HeadlessBleed& entry : g_headlessBleed) {
        if (!entry.active) continue;
        if (!IsValidPed(entry.ped)) {
            entry = HeadlessBleed{};
            continue;
        }
        entry.seconds += dt;
        if (entry.seconds >= kBleedSeconds) {
            EndBleed(entry.ped);
            entry = HeadlessBleed{};
        }
    }
}

void RunCarryPass() {
    // Cleared first, so every early return leaves the skeleton hook without an arm bend; it is set
    // again only once the corpse has been placed.
    g_ikActive = false;
    void* carrier = g_carryPlayerPed;
    void* corpse = g_carryCorpsePed;
    if (!carrier || !corpse) {
        g_smoothTheta = 0.0f;
        return;
    }
    if (!IsValidPed(carrier) || !IsValidPed(corpse)) {
        g_carryPlayerPed = nullptr;
        g_carryCorpsePed = nullptr;
        g_smoothTheta = 0.0f;
        return;
    }
    core::CarryInput in{};
    // An unreadable transform skips this frame but keeps the carry, so the next step tries again.
    if (!ReadEntityTransform(carrier, in.carrier) || !ReadEntityTransform(corpse, in.corpse)) return;
    MeasurePedWaistMesh(carrier, g_playerMeshCache);
    MeasurePedWaistMesh(corpse, g_corpseMeshCache);
    RefreshRenderFrame(carrier);
    RefreshRenderFrame(corpse);
    in.carrierNeck = BonePosition(carrier, kNeckBone);
    in.carrierShoulder = BonePosition(carrier, kLeftShoulderBone);
    in.corpseRoot = BonePosition(corpse, kRootBone);
    in.carrierHalfWidth = g_playerMeshCache.halfWidth;
    in.corpseHalfWidth = g_corpseMeshCache.halfWidth;
    in.corpseHalfDepth = g_corpseMeshCache.halfDepth;

    const core::CarryPose pose = core::ComputeCarryPose(in);
    WritePedTransformLocked(corpse, pose.corpse, false);
    SettleSkeleton(corpse);

    g_ikActive = true;
    g_playerFwd = in.carrier.fwd;
    g_playerRight = in.carrier.right;
    g_playerUp = in.carrier.up;
    g_targetPalmAboveS = pose.palmAboveShoulder;
}

}  // namespace mod_rored
