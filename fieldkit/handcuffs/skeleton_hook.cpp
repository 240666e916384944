// The host's skeleton update, replaced at its entry: cuffed peds get the arm pose and a fresh
// handcuff placement; every other ped runs the host's own update.
#include "common/host/clock.h"
#include "common/host/pedlink.h"
#include "common/host/skeleton.h"
#include "common/probes.h"
#include "handcuffs/core/cuff_pose.h"
#include "handcuffs_state.h"

namespace mod_handcuf {

namespace {

namespace sk = host::skeleton;
using UpdateFn = void(HOST_THISCALL*)(void* ped);

// The skinned hierarchy of a ped whose pose may be forced; null otherwise.
void* PoseableHierarchy(void* ped) {
    // The chain from clump to geometry is tested link by link, because each pointer is read
    // through to get the next.
    void* clump = sk::Clump(ped);
    if (!fk::IsPlausiblePtr(clump)) return nullptr;
    void* atomic = sk::FirstAtomic(clump);
    if (!fk::IsPlausiblePtr(atomic)) return nullptr;
    void* geometry = sk::AtomicGeometry(atomic);
    if (!fk::IsPlausiblePtr(geometry) || !sk::SkinOfGeometry(geometry)) return nullptr;
    // A null here also keeps RunHostUpdate's fallback from touching the matrices of such a ped.
    if (host::pedlink::SkipsPose(ped)) return nullptr;
    void* hierarchy = sk::HierarchyOfClump(clump);
    return fk::IsPlausiblePtr(hierarchy) ? hierarchy : nullptr;
}

// Key frames of the hierarchy's interpolator when they have the shape the pose needs.
core::KeyFrame* PoseKeyFrames(void* hierarchy, int nodes) {
    auto* interpolator = static_cast<std::uint8_t*>(sk::HierarchyInterpolator(hierarchy));
    if (!fk::IsPlausiblePtr(interpolator) || !fk::IsPlausiblePtr(sk::HierarchyNodeInfo(hierarchy)) || nodes < 1) {
        return nullptr;
    }
    // The frame array has to cover all `nodes` and have the stride of KeyFrame, since ApplyArmPose
    // is handed only a bare pointer and the node count. More frames than nodes is accepted.
    if (host::Field<std::int32_t>(interpolator, sk::kInterpIsSubInterpolator) != 0 ||
        host::Field<std::int32_t>(interpolator, sk::kInterpNodeCount) < nodes ||
        host::Field<std::int32_t>(interpolator, sk::kInterpKeyFrameSize) != sk::kPedKeyFrameSize) {
        return nullptr;
    }
    return reinterpret_cast<core::KeyFrame*>(interpolator + sk::kInterpKeyFrames);
}

core::Vec3 Row(const std::uint8_t* matrix, std::uint32_t offset) {
    const host::RwV3d v = host::Field<host::RwV3d>(matrix, offset);
    return {v.x, v.y, v.z};
}

core::Vec3 NodePosition(const std::uint8_t* matrices, int node) {
    return Row(matrices + node * sk::kNodeMatrixSize, sk::kNodePosition);
}

// Reads rebuilt matrices, so it must follow UpdateHierarchyMatrices; before that they still
// describe the old pose. The node indices are not checked here, and the caller passes only a
// complete set.
void StorePlacement(void* ped, void* hierarchy, const core::PlacementNodes& nodes) {
    const std::uint8_t* matrices = sk::NodeMatrices(hierarchy);
    if (!fk::IsPlausiblePtr(matrices)) return;
    const std::uint8_t* chest = matrices + nodes.chest * sk::kNodeMatrixSize;
    const core::CuffPlacementInput in{
        NodePosition(matrices, nodes.rightWrist), NodePosition(matrices, nodes.rightElbow),
        NodePosition(matrices, nodes.leftWrist),  NodePosition(matrices, nodes.leftElbow),
        Row(chest, sk::kNodePosition),           Row(chest, sk::kNodeRight),
        Row(chest, sk::kNodeUp),                 Row(chest, sk::kNodeAt),
    };
    // The placement is worked out before the lock is taken, which keeps the locked part down to a
    // lookup and a store.
    const core::CuffPose pose = core::ComputeCuffPlacement(in);
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    // The lock was free since StillCuffed, so rows may have moved. The ped is looked up again, and
    // the placement is dropped if the ped has been removed.
    const int index = core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped);
    if (index >= 0) g_cuffedPeds[index].pose = pose;
}

// The hook does not run the host's update after this. A ped without a poseable hierarchy therefore
// gets no update in this call, and one with unsuitable key frames gets only its matrices rebuilt.
void ApplyPose(void* ped) {
    void* hierarchy = PoseableHierarchy(ped);
    if (!hierarchy) return;
    const int nodes = sk::NodeCount(hierarchy);
    core::KeyFrame* frames = PoseKeyFrames(hierarchy, nodes);
    if (!frames) {
        sk::UpdateHierarchyMatrices(hierarchy);
        return;
    }
    const auto* nodeInfo = static_cast<const core::NodeInfo*>(sk::HierarchyNodeInfo(hierarchy));
    const core::PlacementNodes found = core::ApplyArmPose(g_armBones, nodes, nodeInfo, frames);
    // Has to stand between the two steps around it: ApplyArmPose changes key frames, while
    // StorePlacement reads matrices.
    sk::UpdateHierarchyMatrices(hierarchy);
    if (found.Complete()) StorePlacement(ped, hierarchy, found);
}

// With no original to call, only the matrices are rebuilt, from whatever the key frames hold.
void RunHostUpdate(void* ped) {
    if (g_detour.original) {
        reinterpret_cast<UpdateFn>(g_detour.original)(ped);
        return;
    }
    if (void* hierarchy = PoseableHierarchy(ped)) sk::UpdateHierarchyMatrices(hierarchy);
}

// A lock that could not be taken counts as not stored, so the hook falls back to the host's
// update.
bool IsStored(const void* ped) {
    fk::frame::ModuleLock lock(g_module);
    return lock && core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped) >= 0;
}

// The stored ped still is the ped that was cuffed (its pool slot was not reused); a mismatch
// removes it.
bool StillCuffed(void* ped) {
    core::PedIdentity identity;
    // The identity is read before the lock is taken. An unreadable one is passed on as null, so
    // the unfilled struct is never compared.
    const bool readable = ReadPedPoolIdentity(ped, identity);
    fk::frame::ModuleLock lock(g_module);
    const int index = lock ? core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped) : -1;
    if (index < 0) return false;
    if (core::RecheckIdentity(g_cuffedPeds[index], readable ? &identity : nullptr)) return true;
    core::RemoveCuffedAt(g_cuffedPeds, g_cuffedCount, index);
    return false;
}

}  // namespace

// Either poses the ped or hands it to the host's update, not both. With the module stopped or the
// table empty, the lock is not taken at all.
void HOST_THISCALL Hook_UpdateRpHAnim(void* ped) {
    if (!ped) return;
    if (g_module.Started() && g_cuffedCount > 0) {
        // Emptying the table brings the count to 0, so the test below fails and the ped gets the
        // host's update. If the lock is refused, the rows stay.
        if (host::clock::IsStartingGame()) {
            fk::frame::ModuleLock lock(g_module);
            if (lock) core::ClearCuffed(g_cuffedPeds, g_cuffedCount);
        }
        // StillCuffed may remove the row, so it runs only for a stored ped. An attached ped keeps
        // its row but is posed by the host for as long as it is attached.
        if (g_cuffedCount > 0 && IsStored(ped) && StillCuffed(ped) && !host::pedlink::AttachedTo(ped)) {
            ApplyPose(ped);
            return;
        }
    }
    RunHostUpdate(ped);
}

}  // namespace mod_handcuf
