// The hands-cuffed arm pose: twelve arm-bone rotations written into a skeleton's key frames.
#pragma once
#include <cstdint>

#include "quat.h"

namespace mod_handcuf::core {

struct ArmBone {
    std::int32_t boneId;
    Quat rotation;
};

constexpr int kArmBoneCount = 12;

// The pose as stored; NormalizeArmBones makes each rotation unit length once at start-up.
extern const ArmBone kArmBonesAsStored[kArmBoneCount];
void NormalizeArmBones(ArmBone (&bones)[kArmBoneCount]);

// Host skeleton records the pose is written into.
struct NodeInfo {  // 16 bytes, bone id first
    std::int32_t boneId;
    std::int32_t rest[3];
};
static_assert(sizeof(NodeInfo) == 16);

struct KeyFrame {  // 28 bytes: rotation, then translation
    Quat rotation;
    float translation[3];
};
static_assert(sizeof(KeyFrame) == 28);

// Node indices of the bones the cuff placement needs; -1 when absent.
struct PlacementNodes {
    int chest = -1;        // bone 3
    int rightElbow = -1;   // bone 23
    int rightWrist = -1;   // bone 24
    int leftElbow = -1;    // bone 33
    int leftWrist = -1;    // bone 34

    bool Complete() const {
        return chest >= 0 && rightElbow >= 0 && rightWrist >= 0 && leftElbow >= 0 && leftWrist >= 0;
    }
};

// The pose ready for the per-frame walk: the normalised bones, and for each bone id below
// kRoleIds what the walk does with that node, so that a node needs one table look-up instead of a
// search of the twelve bones.
constexpr int kRoleIds = 64;

struct NodeRole {
    std::int8_t armBone = -1;    // index into `bones` whose rotation the node takes; -1 none
    std::int8_t shoulder = -1;   // 0 right (bone 21), 1 left (bone 31): rotation relative to bone 4
    std::int8_t placement = -1;  // which PlacementNodes field notes this node; -1 none
    bool spine = false;          // bone 4
};

struct ArmPose {
    ArmBone bones[kArmBoneCount];
    NodeRole roles[kRoleIds];
};

// `bones` are the normalised pose; every bone id of it is below kRoleIds.
ArmPose PrepareArmPose(const ArmBone (&bones)[kArmBoneCount]);

// How the pose lands on one skeleton, resolved from its node ids and kept with them: while a
// skeleton's ids read the same, the walk over them is not repeated. Skeletons of more than
// kLayoutNodes nodes are walked every time. The shoulder rotations are kept with bone 4's
// key-frame rotation they came from: while that reads bit for bit the same, so do they.
constexpr int kLayoutNodes = 64;

struct PoseCache {
    // Layout: nodeCount 0 while nothing is resolved.
    int nodeCount = 0;
    std::int32_t ids[kLayoutNodes]{};
    PlacementNodes found;
    int spineNode = -1;
    // Nodes taking a bone's pose rotation (index into the pose's bones), and shoulder nodes
    // (0 right, 1 left).
    int armCount = 0;
    std::uint8_t armNode[kLayoutNodes]{};
    std::uint8_t armBone[kLayoutNodes]{};
    int shoulderCount = 0;
    std::uint8_t shoulderNode[kLayoutNodes]{};
    std::uint8_t shoulderSide[kLayoutNodes]{};
    // Shoulders.
    bool shouldersValid = false;
    bool hasSpine = false;
    Quat spine{};
    Quat shoulders[2]{};
};

// Overwrites the rotations of the arm bones among `nodeCount` nodes: bones 22-26 and 32-36 get
// their pose rotation, the shoulders 21 and 31 get it relative to bone 4 (normalise(c ⊗ t) with c
// the conjugate of bone 4's normalised rotation, of the last node with bone id 4). Translations are
// left alone. Of repeated bone ids the last node is noted.
PlacementNodes ApplyArmPose(const ArmPose& pose, int nodeCount, const NodeInfo* nodes, KeyFrame* frames,
                            PoseCache& cache);

}  // namespace mod_handcuf::core
