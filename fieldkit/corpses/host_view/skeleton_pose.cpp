// Poses forced inside the host's skeleton update: collapsed heads of headless corpses, the
// carrier's bent left arm, and the waist size of carried and carrying peds.
#include <cmath>
#include <initializer_list>

#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/ped_body.h"
#include "common/host/skeleton.h"
#include "common/probes.h"
#include "corpses/host_view.h"
#include "corpses/host_view/probing.h"
#include "corpses/state.h"

namespace mod_rored {

namespace {

namespace sk = host::skeleton;

constexpr int kMaxNodes = 128;
constexpr int kHeadBones[] = {5, 6, 7, 8};
// The left arm chain from the shoulder outwards.
constexpr int kArmBones[] = {32, 33, 34, 35, 36};
constexpr int kArmBoneCount = 5;

struct Hierarchy {
    void* handle;
    int nodes;
    std::uint8_t* matrices;

    // Node matrix of a bone id, or null when the bone is absent.
    std::uint8_t* BoneMatrix(int boneId) const {
        const int index = sk::BoneNodeIndex(handle, boneId);
        if (index < 0 || index >= nodes) return nullptr;
        return matrices + static_cast<std::size_t>(index) * sk::kNodeMatrixSize;
    }
};

// The ped's animation hierarchy with 1..128 nodes and writable matrices.
bool ReadHierarchy(void* ped, Hierarchy& out) {
    void* clump = ReadableClump(ped);
    if (!clump) return false;
    void* handle = sk::HierarchyOfClump(clump);
    if (!fk::IsPlausiblePtr(handle) || !Readable(handle, sk::kHierarchyMatrices + 4)) return false;
    const int nodes = sk::NodeCount(handle);
    std::uint8_t* matrices = sk::NodeMatrices(handle);
    if (nodes < 1 || nodes > kMaxNodes || !fk::IsPlausiblePtr(matrices)) return false;
    if (!Writable(matrices, static_cast<std::uint32_t>(nodes) * sk::kNodeMatrixSize)) return false;
    out = {handle, nodes, matrices};
    return true;
}

Vec3& Row(std::uint8_t* matrix, std::uint32_t offset) { return *reinterpret_cast<Vec3*>(matrix + offset); }

}  // namespace

void CollapseHeadBonesIfHeadless(void* ped) {
    if (!host::pedbody::IsHeadless(ped)) return;
    Hierarchy h;
    if (!ReadHierarchy(ped, h)) return;
    for (int bone : kHeadBones) {
        std::uint8_t* m = h.BoneMatrix(bone);
        if (!m) continue;
        Row(m, sk::kNodeRight) = Vec3{};
        Row(m, sk::kNodeUp) = Vec3{};
        Row(m, sk::kNodeAt) = Vec3{};
    }
}

void ApplyArmBend(void* ped, const ArmFrame& carrier, float palmAboveShoulder, float& smoothTheta) {
    Hierarchy h;
    if (!ReadHierarchy(ped, h)) return;
    std::uint8_t* bones[kArmBoneCount];
    for (int i = 0; i < kArmBoneCount; ++i) bones[i] = h.BoneMatrix(kArmBones[i]);
    if (!bones[0] || !bones[1] || !bones[2]) return;

    const Vec3 pivot = Row(bones[0], sk::kNodePosition);
    Vec3 hand = Row(bones[2], sk::kNodePosition);
    if (bones[3] && core::IsFinite(Row(bones[3], sk::kNodePosition))) {
        hand = (hand + Row(bones[3], sk::kNodePosition)) * 0.5f;
    }
    if (!core::StepArmBendAngle(pivot, hand, carrier.right, carrier.up, palmAboveShoulder, smoothTheta)) return;

    const float c = std::cos(smoothTheta), s = std::sin(smoothTheta);
    for (std::uint8_t* m : bones) {
        if (!m || !core::IsFinite(Row(m, sk::kNodePosition))) continue;
        Row(m, sk::kNodePosition) = pivot + core::RotateAroundAxis(Row(m, sk::kNodePosition) - pivot, carrier.fwd, c, s);
        for (std::uint32_t row : {sk::kNodeRight, sk::kNodeUp, sk::kNodeAt}) {
            Row(m, row) = core::UnitAxis(core::RotateAroundAxis(Row(m, row), carrier.fwd, c, s));
        }
    }
}

// The geometry's vertex count and morph-target layout are not in the host interface, so a
// new (ped, model) pair takes the default waist; core::MeasureWaist sizes a mesh once its
// vertices can be read.
void MeasurePedWaistMesh(void* ped, PedMeshMetrics& metrics) {
    const std::int16_t model = host::entity::Model(ped);
    if (metrics.cachedPed == ped && metrics.cachedModel == model) return;
    metrics.cachedPed = ped;
    metrics.cachedModel = model;
    metrics.halfWidth = 0.18f;
    metrics.halfDepth = 0.125f;
}

}  // namespace mod_rored
