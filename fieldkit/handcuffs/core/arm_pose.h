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

// Overwrites the rotations of the arm bones among `nodeCount` nodes: bones 22-26 and 32-36 get
// their pose rotation, the shoulders 21 and 31 get it relative to bone 4 (normalise(c ⊗ t) with c
// the conjugate of bone 4's normalised rotation). Translations are left alone.
PlacementNodes ApplyArmPose(const ArmBone (&bones)[kArmBoneCount], int nodeCount, const NodeInfo* nodes,
                            KeyFrame* frames);

}  // namespace mod_handcuf::core
