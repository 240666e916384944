#include "arm_pose.h"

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
constexpr std::int32_t kRightShoulder = 21;
constexpr std::int32_t kLeftShoulder = 31;

const ArmBone* FindArmBone(const ArmBone (&bones)[kArmBoneCount], std::int32_t boneId) {
    for (const ArmBone& bone : bones) {
        if (bone.boneId == boneId) return &bone;
    }
    return nullptr;
}

}  // namespace

PlacementNodes ApplyArmPose(const ArmBone (&bones)[kArmBoneCount], int nodeCount, const NodeInfo* nodes,
                            KeyFrame* frames) {
    // Most nodes are not arm bones: a range test on the id spares them the search of the twelve.
    std::int32_t lowestArm = bones[0].boneId, highestArm = bones[0].boneId;
    for (const ArmBone& bone : bones) {
        if (bone.boneId < lowestArm) lowestArm = bone.boneId;
        if (bone.boneId > highestArm) highestArm = bone.boneId;
    }
    PlacementNodes found;
    Quat spineInverse = kIdentityQuat;
    for (int i = 0; i < nodeCount; ++i) {
        switch (nodes[i].boneId) {
            case kChest: found.chest = i; break;
            case 23: found.rightElbow = i; break;
            case 24: found.rightWrist = i; break;
            case 33: found.leftElbow = i; break;
            case 34: found.leftWrist = i; break;
            case kSpineUpper: spineInverse = Conjugate(Normalize(frames[i].rotation)); break;
            default: break;
        }
    }
    for (int i = 0; i < nodeCount; ++i) {
        const std::int32_t id = nodes[i].boneId;
        if (id < lowestArm || id > highestArm) continue;
        const ArmBone* bone = FindArmBone(bones, id);
        if (!bone) continue;
        frames[i].rotation = (id == kRightShoulder || id == kLeftShoulder)
                                 ? Normalize(Multiply(spineInverse, bone->rotation))
                                 : bone->rotation;
    }
    return found;
}

}  // namespace mod_handcuf::core
