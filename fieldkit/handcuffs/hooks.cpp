// The host's skeleton update, replaced at its entry: cuffed peds get the arm pose and a fresh
// handcuff placement; every other ped runs the host's own update.
#include "handcuffs/hooks.h"

#include "common/host/clock.h"
#include "common/host/sites.h"
#include "handcuffs/core/cuff_pose.h"
#include "handcuffs/host_view.h"
#include "handcuffs/state.h"

namespace mod_handcuf {

namespace {

void HOST_THISCALL Hook_UpdateRpHAnim(void* ped);

void StorePlacement(void* ped, void* hierarchy, const core::PlacementNodes& nodes) {
    core::CuffPlacementInput in;
    if (!ReadPlacementInput(hierarchy, nodes, in)) return;
    const core::CuffPose pose = core::ComputeCuffPlacement(in);
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    const int index = core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex);
    if (index >= 0) g_cuffedPeds[index].pose = pose;
}

void ApplyPose(void* ped) {
    void* hierarchy = PoseableHierarchy(ped);
    if (!hierarchy) return;
    const int nodes = NodeCount(hierarchy);
    core::KeyFrame* frames = PoseKeyFrames(hierarchy, nodes);
    if (!frames) {
        UpdateMatrices(hierarchy);
        return;
    }
    const core::PlacementNodes found = core::ApplyArmPose(g_armBones, nodes, NodeInfoOf(hierarchy), frames);
    UpdateMatrices(hierarchy);
    if (found.Complete()) StorePlacement(ped, hierarchy, found);
}

bool IsStored(const void* ped) {
    fk::frame::ModuleLock lock(g_module);
    return lock && core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex) >= 0;
}

// The stored ped still is the ped that was cuffed (its pool slot was not reused); a mismatch
// removes it.
bool StillCuffed(void* ped) {
    core::PedIdentity identity;
    const bool readable = ReadPedPoolIdentity(ped, identity);
    fk::frame::ModuleLock lock(g_module);
    const int index = lock ? core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex) : -1;
    if (index < 0) return false;
    if (core::RecheckIdentity(g_cuffedPeds[index], readable ? &identity : nullptr)) return true;
    core::RemoveCuffedAt(g_cuffedPeds, g_cuffedCount, index, &g_cuffIndex);
    return false;
}

void HOST_THISCALL Hook_UpdateRpHAnim(void* ped) {
    if (!ped) return;
    if (g_module.Started() && g_cuffedCount > 0) {
        if (host::clock::IsStartingGame()) {
            fk::frame::ModuleLock lock(g_module);
            if (lock) core::ClearCuffed(g_cuffedPeds, g_cuffedCount, &g_cuffIndex);
        }
        if (g_cuffedCount > 0 && IsStored(ped) && StillCuffed(ped) && !IsAttached(ped)) {
            ApplyPose(ped);
            return;
        }
    }
    RunHostUpdate(ped);
}

}  // namespace

void InstallHooks() {
    const auto entry = host::sites::kSkeletonUpdate;
    g_module.Installed(g_detour.Install(entry, reinterpret_cast<void*>(&Hook_UpdateRpHAnim)), entry);
}

void RemoveHooks() { g_detour.Remove(); }

}  // namespace mod_handcuf
