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

// Every step below takes the lock again and looks the ped up anew, starting at `row`, the row it
// was found in last.

void StorePlacement(void* ped, int row, void* hierarchy, const core::PlacementNodes& nodes) {
    core::CuffPlacementInput in;
    if (!ReadPlacementInput(hierarchy, nodes, in)) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    const int index = core::FindCuffedNear(g_cuffedPeds, g_cuffedCount, ped, row, &g_cuffIndex);
    if (index >= 0) g_cuffedPeds[index].pose = core::CachedCuffPlacement(g_cuffCache[index].placement, in);
}

// Writes the arm pose into the key frames under the lock, through the ped's row cache (a ped
// removed meanwhile is posed all the same, without one). Returns the nodes found and the row.
core::PlacementNodes WriteArmPose(void* ped, int& row, void* hierarchy, int nodes, core::KeyFrame* frames) {
    fk::frame::ModuleLock lock(g_module);
    row = lock ? core::FindCuffedNear(g_cuffedPeds, g_cuffedCount, ped, row, &g_cuffIndex) : -1;
    if (row >= 0) return core::ApplyArmPose(g_armPose, nodes, NodeInfoOf(hierarchy), frames, g_cuffCache[row].pose);
    core::PoseCache unkept;
    return core::ApplyArmPose(g_armPose, nodes, NodeInfoOf(hierarchy), frames, unkept);
}

void ApplyPose(void* ped, int row) {
    void* hierarchy = PoseableHierarchy(ped);
    if (!hierarchy) return;
    const int nodes = NodeCount(hierarchy);
    core::KeyFrame* frames = PoseKeyFrames(hierarchy, nodes);
    if (!frames) {
        UpdateMatrices(hierarchy);
        return;
    }
    const core::PlacementNodes found = WriteArmPose(ped, row, hierarchy, nodes, frames);
    UpdateMatrices(hierarchy);
    if (found.Complete()) StorePlacement(ped, row, hierarchy, found);
}

// Row of a stored ped, or -1.
int StoredRow(const void* ped) {
    fk::frame::ModuleLock lock(g_module);
    return lock ? core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex) : -1;
}

// The stored ped still is the ped that was cuffed (its pool slot was not reused); a mismatch
// removes it.
bool StillCuffed(void* ped, int& row) {
    core::PedIdentity identity;
    const bool readable = ReadPedPoolIdentity(ped, identity);
    fk::frame::ModuleLock lock(g_module);
    row = lock ? core::FindCuffedNear(g_cuffedPeds, g_cuffedCount, ped, row, &g_cuffIndex) : -1;
    if (row < 0) return false;
    if (core::RecheckIdentity(g_cuffedPeds[row], readable ? &identity : nullptr)) return true;
    core::RemoveCuffedAt(g_cuffedPeds, g_cuffedCount, row, &g_cuffIndex);
    return false;
}

void HOST_THISCALL Hook_UpdateRpHAnim(void* ped) {
    if (!ped) return;
    if (g_module.Started() && g_cuffedCount > 0) {
        if (host::clock::IsStartingGame()) {
            fk::frame::ModuleLock lock(g_module);
            if (lock) core::ClearCuffed(g_cuffedPeds, g_cuffedCount, &g_cuffIndex);
        }
        int row = g_cuffedCount > 0 ? StoredRow(ped) : -1;
        if (row >= 0 && StillCuffed(ped, row) && !IsAttached(ped)) {
            ApplyPose(ped, row);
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
