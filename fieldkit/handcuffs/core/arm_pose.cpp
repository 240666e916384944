/*
 * Writes a fixed arm pose into a skeleton's key frames and reports which nodes the cuff placement
 * needs. PrepareArmPose turns the bone list into a table of roles by bone id, and ApplyArmPose
 * uses it to resolve a skeleton's nodes once into the PoseCache, then replays that layout while
 * the ids stay the same. The shoulder rotations depend on the current spine rotation, so they are
 * cached separately from the layout. Neither cache check compares the pose itself, so a PoseCache
 * must be used with one ArmPose only.
 */
#include "arm_pose.h"

#include "common/same_bits.h"

namespace mod_handcuf::core {

const ArmBone kArmBonesAsStored[kArmBoneCount] = {
    {21, {0.62364f, 0.022214f, -0.775565f, -0.095281f}},
    {22, {0.629558f, 0.56077f, 0.258397f, -0.471619f}},
    {23, {0.0f, 0.0f, -0.34202f, 0.939693f}},
    {24, {-0.25f, 0.08f, -0.04f, -0.964054f}},
    {25, {-0.034184f, -0.013674f, -0.291295f, -0.955925f}},
    {26, {0.0f, 0.0f, -0.432406f, -0.901679f}},
    {31, {-0.599803f, 0.014598f, -0.798137f, -0.054776f}},
    {32, {-0.669734f, -0.508176f, 0.298469f, -0.451808f}},
    {33, {0.0f, 0.0f, -0.325568f, 0.945519f}},
    {34, {0.25f, -0.08f, -0.04f, -0.964054f}},
    {35, {-0.031252f, -0.020021f, 0.155529f, 0.987134f}},
    {36, {0.0f, 0.0f, 0.319814f, 0.94748f}},
};

void NormalizeArmBones(ArmBone (&bones)[kArmBoneCount]) {
    for (ArmBone& bone : bones) bone.rotation = Normalize(bone.rotation);
}

namespace {

constexpr std::int32_t kChest = 3;
constexpr std::int32_t kSpineUpper = 4;
constexpr std::int32_t kShoulders[2] = {21, 31};
// Bone ids noted for the placement, in the order of the PlacementNodes fields.
constexpr std::int32_t kPlacementBones[5] = {kChest, 23, 24, 33, 34};

// The case numbers must follow the order of kPlacementBones, whose index PrepareArmPose stores as
// the role's placement: bone 33 is at index 3 and so lands in leftElbow.
int& PlacementField(PlacementNodes& found, int which) {
    switch (which) {
        case 0: return found.chest;
        case 1: return found.rightElbow;
        case 2: return found.rightWrist;
        case 3: return found.leftElbow;
        default: return found.leftWrist;
    }
}

// The unsigned cast lets one comparison reject both ends of the range: id -1 becomes 4294967295,
// which is not below 64, and yields null.
const NodeRole* RoleOf(const ArmPose& pose, std::int32_t boneId) {
    const auto id = static_cast<std::uint32_t>(boneId);
    return id < static_cast<std::uint32_t>(kRoleIds) ? &pose.roles[id] : nullptr;
}

// The shoulder rotations for the spine node's rotation now (identity rotation without a spine).
const Quat* Shoulders(const ArmPose& pose, const KeyFrame* frames, int spineNode, PoseCache& cache) {
    // Bone 4 is no arm bone: its rotation read now is the one the host wrote.
    const bool hasSpine = spineNode >= 0;
    const Quat spine = hasSpine ? frames[spineNode].rotation : kIdentityQuat;
    if (cache.shouldersValid && cache.hasSpine == hasSpine && fk::SameBits(cache.spine, spine)) {
        return cache.shoulders;
    }
    // For a unit quaternion the conjugate is the inverse, so spine times the stored result gives
    // back the pose's own rotation. The shoulder thus keeps its pose direction however the spine
    // turns.
    const Quat inverse = hasSpine ? Conjugate(Normalize(spine)) : kIdentityQuat;
    for (int s = 0; s < 2; ++s) {
        const int bone = pose.roles[kShoulders[s]].armBone;
        cache.shoulders[s] = bone >= 0 ? Normalize(Multiply(inverse, pose.bones[bone].rotation)) : kIdentityQuat;
    }
    cache.shouldersValid = true;
    cache.hasSpine = hasSpine;
    cache.spine = spine;
    return cache.shoulders;
}

// XOR leaves a nonzero bit wherever two ids differ, and OR collects them: 21 against 23 gives 2,
// so the layout is resolved again. The count is compared first, which keeps the loop within ids
// that were actually stored. A fresh cache matches an empty skeleton, for which its empty layout
// is correct.
bool SameLayout(const PoseCache& cache, int nodeCount, const NodeInfo* nodes) {
    if (cache.nodeCount != nodeCount) return false;
    std::int32_t differ = 0;
    for (int i = 0; i < nodeCount; ++i) differ |= cache.ids[i] ^ nodes[i].boneId;
    return differ == 0;
}

// Everything is reset first, because a bone missing from the new skeleton would otherwise keep the
// node index of the old one. Needs nodeCount of at most kLayoutNodes, which also lets node indices
// fit in a byte.
void ResolveLayout(const ArmPose& pose, int nodeCount, const NodeInfo* nodes, PoseCache& cache) {
    cache.nodeCount = nodeCount;
    cache.found = {};
    cache.spineNode = -1;
    cache.armCount = 0;
    cache.shoulderCount = 0;
    for (int i = 0; i < nodeCount; ++i) {
        cache.ids[i] = nodes[i].boneId;
        const NodeRole* role = RoleOf(pose, nodes[i].boneId);
        if (!role) continue;
        if (role->placement >= 0) PlacementField(cache.found, role->placement) = i;
        if (role->spine) cache.spineNode = i;
        const auto node = static_cast<std::uint8_t>(i);
        // The shoulder test comes first because bones 21 and 31 also carry an armBone index.
        // Tested the other way round, they would receive the unadjusted pose rotation.
        if (role->shoulder >= 0) {
            cache.shoulderNode[cache.shoulderCount] = node;
            cache.shoulderSide[cache.shoulderCount++] = static_cast<std::uint8_t>(role->shoulder);
        } else if (role->armBone >= 0) {
            cache.armNode[cache.armCount] = node;
            cache.armBone[cache.armCount++] = static_cast<std::uint8_t>(role->armBone);
        }
    }
}

// A skeleton too large for the layout: two walks over its nodes.
PlacementNodes WalkArmPose(const ArmPose& pose, int nodeCount, const NodeInfo* nodes, KeyFrame* frames,
                           PoseCache& cache) {
    PlacementNodes found;
    int spineNode = -1;
    for (int i = 0; i < nodeCount; ++i) {
        const NodeRole* role = RoleOf(pose, nodes[i].boneId);
        if (!role) continue;
        if (role->placement >= 0) PlacementField(found, role->placement) = i;
        if (role->spine) spineNode = i;
    }
    // The spine is located by a full first walk, since its node may come after the shoulders in
    // the list. Only the shoulder part of the cache is used here; the layout part stays untouched.
    const Quat* shoulders = Shoulders(pose, frames, spineNode, cache);
    for (int i = 0; i < nodeCount; ++i) {
        const NodeRole* role = RoleOf(pose, nodes[i].boneId);
        if (!role) continue;
        if (role->shoulder >= 0) {
            frames[i].rotation = shoulders[role->shoulder];
        } else if (role->armBone >= 0) {
            frames[i].rotation = pose.bones[role->armBone].rotation;
        }
    }
    return found;
}

}  // namespace

// Roles can overlap: bone 23 is entry 2 of the pose and also placement 1, so its node is both
// rotated and noted. Bones 3 and 4 get no armBone, so their rotations are never written.
ArmPose PrepareArmPose(const ArmBone (&bones)[kArmBoneCount]) {
    ArmPose pose{};
    for (int i = 0; i < kArmBoneCount; ++i) {
        pose.bones[i] = bones[i];
        NodeRole& role = pose.roles[bones[i].boneId];
        role.armBone = static_cast<std::int8_t>(i);
        for (int s = 0; s < 2; ++s) {
            if (bones[i].boneId == kShoulders[s]) role.shoulder = static_cast<std::int8_t>(s);
        }
    }
    for (int p = 0; p < 5; ++p) pose.roles[kPlacementBones[p]].placement = static_cast<std::int8_t>(p);
    pose.roles[kSpineUpper].spine = true;
    return pose;
}

PlacementNodes ApplyArmPose(const ArmPose& pose, int nodeCount, const NodeInfo* nodes, KeyFrame* frames,
                            PoseCache& cache) {
    // This test must precede SameLayout and ResolveLayout, whose cache arrays hold only
    // kLayoutNodes entries.
    if (nodeCount > kLayoutNodes) return WalkArmPose(pose, nodeCount, nodes, frames, cache);
    if (!SameLayout(cache, nodeCount, nodes)) ResolveLayout(pose, nodeCount, nodes, cache);
    const Quat* shoulders = Shoulders(pose, frames, cache.spineNode, cache);
    // Key frames are host memory the compiler cannot tell apart from the cache: counts read once.
    const int armCount = cache.armCount, shoulderCount = cache.shoulderCount;
    const PlacementNodes found = cache.found;
    for (int w = 0; w < armCount; ++w) frames[cache.armNode[w]].rotation = pose.bones[cache.armBone[w]].rotation;
    for (int w = 0; w < shoulderCount; ++w) {
        frames[cache.shoulderNode[w]].rotation = shoulders[cache.shoulderSide[w]];
    }
    return found;
}

}  // namespace mod_handcuf::core
