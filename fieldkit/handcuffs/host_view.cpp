/*
 * Reads the host's skinned skeleton for the skeleton hook and gives it ways to rebuild the bones.
 * PoseableHierarchy yields a hierarchy or null, and the functions that take a hierarchy do not
 * test it for null again. PoseKeyFrames checks the interpolator before any frame is written, and
 * ReadPlacementInput sees a new pose only once UpdateMatrices has run on it. Nothing here takes
 * the module lock.
 */
#include "handcuffs/host_view.h"

#include "common/host/entity.h"
#include "common/host/pedlink.h"
#include "common/host/pools.h"
#include "common/host/skeleton.h"
#include "common/probes.h"
#include "handcuffs/state.h"

namespace mod_handcuf {

bool ReadPedPoolIdentity(const void* ped, core::PedIdentity& out) {
    host::pools::Pool* const* poolPointer = host::pools::PedPool();
    if (!host::pools::IsLivePedSlot(ped)) return false;
    const host::pools::Pool* pool = *poolPointer;
    // Byte offset into the object array over the slot size: a ped 2 * kPedSlot bytes in has index
    // 2. The live-slot test above must come first, and `out` stays untouched when it fails.
    const auto index = (reinterpret_cast<std::uintptr_t>(ped) - reinterpret_cast<std::uintptr_t>(pool->objects)) /
                       host::pools::kPedSlot;
    out.model = host::entity::Model(ped);
    out.slotTag = pool->flags[index];
    out.pedType = host::pedlink::PedType(ped);
    out.dead = host::Field<float>(ped, host::ped::kHealth) <= 0.0f;
    return true;
}

namespace {

namespace sk = host::skeleton;
using UpdateFn = void(HOST_THISCALL*)(void* ped);

}  // namespace

// Each pointer is tested before the next one is read through it. A geometry without skin data
// gives null, as does a ped for which SkipsPose holds.
void* PoseableHierarchy(void* ped) {
    void* clump = sk::Clump(ped);
    if (!fk::IsPlausiblePtr(clump)) return nullptr;
    void* atomic = sk::FirstAtomic(clump);
    if (!fk::IsPlausiblePtr(atomic)) return nullptr;
    void* geometry = sk::AtomicGeometry(atomic);
    if (!fk::IsPlausiblePtr(geometry) || !sk::SkinOfGeometry(geometry)) return nullptr;
    if (host::pedlink::SkipsPose(ped)) return nullptr;
    void* hierarchy = sk::HierarchyOfClump(clump);
    return fk::IsPlausiblePtr(hierarchy) ? hierarchy : nullptr;
}

core::KeyFrame* PoseKeyFrames(void* hierarchy, int nodes) {
    auto* interpolator = static_cast<std::uint8_t*>(sk::HierarchyInterpolator(hierarchy));
    if (!fk::IsPlausiblePtr(interpolator) || !fk::IsPlausiblePtr(sk::HierarchyNodeInfo(hierarchy)) || nodes < 1) {
        return nullptr;
    }
    // Fewer frames than nodes would let the pose run past the frame array, and another frame size
    // would put every KeyFrame after the first at a wrong offset.
    if (host::Field<std::int32_t>(interpolator, sk::kInterpIsSubInterpolator) != 0 ||
        host::Field<std::int32_t>(interpolator, sk::kInterpNodeCount) < nodes ||
        host::Field<std::int32_t>(interpolator, sk::kInterpKeyFrameSize) != sk::kPedKeyFrameSize) {
        return nullptr;
    }
    return reinterpret_cast<core::KeyFrame*>(interpolator + sk::kInterpKeyFrames);
}

int NodeCount(void* hierarchy) { return sk::NodeCount(hierarchy); }

const core::NodeInfo* NodeInfoOf(void* hierarchy) {
    return static_cast<const core::NodeInfo*>(sk::HierarchyNodeInfo(hierarchy));
}

void UpdateMatrices(void* hierarchy) { sk::UpdateHierarchyMatrices(hierarchy); }

// The node indices are used unchecked, so `nodes` has to be complete. Node n's matrix starts n *
// kNodeMatrixSize bytes into the array.
bool ReadPlacementInput(void* hierarchy, const core::PlacementNodes& nodes, core::CuffPlacementInput& out) {
    const std::uint8_t* matrices = sk::NodeMatrices(hierarchy);
    if (!fk::IsPlausiblePtr(matrices)) return false;
    const auto row = [](const std::uint8_t* matrix, std::uint32_t offset) {
        return host::Field<host::RwV3d>(matrix, offset);
    };
    const auto position = [&](int node) { return row(matrices + node * sk::kNodeMatrixSize, sk::kNodePosition); };
    const std::uint8_t* chest = matrices + nodes.chest * sk::kNodeMatrixSize;
    out = {position(nodes.rightWrist),     position(nodes.rightElbow), position(nodes.leftWrist),
           position(nodes.leftElbow),      row(chest, sk::kNodePosition), row(chest, sk::kNodeRight),
           row(chest, sk::kNodeUp),        row(chest, sk::kNodeAt)};
    return true;
}

bool IsAttached(void* ped) { return host::pedlink::AttachedTo(ped) != nullptr; }

// Without an original to call, the matrices are rebuilt from the key frames as they stand.
void RunHostUpdate(void* ped) {
    if (g_detour.original) {
        reinterpret_cast<UpdateFn>(g_detour.original)(ped);
        return;
    }
    if (void* hierarchy = PoseableHierarchy(ped)) sk::UpdateHierarchyMatrices(hierarchy);
}

}  // namespace mod_handcuf
