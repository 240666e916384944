// The arm pose written into key frames, and its quaternion arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "handcuffs/core/arm_pose.h"

namespace {

using namespace mod_handcuf::core;

float Length(const Quat& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// Compares component by component, so q and -q, which are the same rotation, count as different.
void ExpectQuat(const Quat& want, const Quat& got, float tolerance = 1e-6f) {
    EXPECT_NEAR(want.x, got.x, tolerance);
    EXPECT_NEAR(want.y, got.y, tolerance);
    EXPECT_NEAR(want.z, got.z, tolerance);
    EXPECT_NEAR(want.w, got.w, tolerance);
}

// A length of 0.00005 is too short to give a direction, and a NaN component can't be scaled away;
// both fall back to identity. The last case has length 5, so 3 and 4 become 0.6 and 0.8.
TEST(Quaternion, NormalizeShortBecomesIdentity) {
    ExpectQuat(kIdentityQuat, Normalize({0.00005f, 0.0f, 0.0f, 0.0f}));
    ExpectQuat(kIdentityQuat, Normalize({NAN, 0.0f, 0.0f, 1.0f}));
    ExpectQuat({0.0f, 0.6f, 0.0f, 0.8f}, Normalize({0.0f, 3.0f, 0.0f, 4.0f}));
}

// Pins the multiplication order: ij = k but ji = -k, and ii = -1. The shoulder rotations depend on
// it, as swapped factors would give another pose.
TEST(Quaternion, HamiltonProductIsNotCommutative) {
    const Quat i{1, 0, 0, 0}, j{0, 1, 0, 0}, k{0, 0, 1, 0};
    ExpectQuat(k, Multiply(i, j));
    ExpectQuat({0, 0, -1, 0}, Multiply(j, i));
    ExpectQuat({0, 0, 0, -1}, Multiply(i, i));
    const Quat q = Normalize({0.3f, -0.2f, 0.5f, 0.7f});
    ExpectQuat(kIdentityQuat, Multiply(Conjugate(q), q));
}

TEST(ArmBones, NormalisedTableKeepsDirectionsAtUnitLength) {
    ArmBone bones[kArmBoneCount];
    for (int i = 0; i < kArmBoneCount; ++i) bones[i] = kArmBonesAsStored[i];
    NormalizeArmBones(bones);
    for (int i = 0; i < kArmBoneCount; ++i) {
        EXPECT_EQ(kArmBonesAsStored[i].boneId, bones[i].boneId);
        EXPECT_NEAR(1.0f, Length(bones[i].rotation), 1e-6f);
        // Dividing the stored z by the stored length gives the expected z, so the check also holds
        // for entries that are not of unit length.
        const float scale = Length(kArmBonesAsStored[i].rotation);
        EXPECT_NEAR(kArmBonesAsStored[i].rotation.z / scale, bones[i].rotation.z, 1e-6f);
    }
    // Bone 24 is stored off unit length (|q| = 0.99995); normalising moves it.
    EXPECT_GT(std::fabs(Length(kArmBonesAsStored[3].rotation) - 1.0f), 4e-5f);
    EXPECT_NE(kArmBonesAsStored[3].rotation.w, bones[3].rotation.w);
}

// Node i and key frame i describe the same bone, so both arrays are built together and share one
// length.
class ArmPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kArmBoneCount; ++i) bones[i] = kArmBonesAsStored[i];
        NormalizeArmBones(bones);
    }
    void Build(const std::vector<int>& ids) {
        nodes.assign(ids.size(), NodeInfo{});
        // The filler rotation is neither identity nor of unit length (about 0.975), so a frame
        // that was overwritten, or merely normalised, shows up as changed.
        frames.assign(ids.size(), KeyFrame{{0.1f, 0.2f, 0.3f, 0.9f}, {1.0f, 2.0f, 3.0f}});
        for (std::size_t i = 0; i < ids.size(); ++i) nodes[i].boneId = ids[i];
    }
    const Quat& PoseOf(int boneId) const {
        for (const ArmBone& b : bones) {
            if (b.boneId == boneId) return b.rotation;
        }
        // An id outside the arm table yields identity; a mistyped id in a test would therefore
        // compare against identity, not fail here.
        return kIdentityQuat;
    }
    PlacementNodes Apply() {
        const ArmPose pose = PrepareArmPose(bones);
        return ApplyArmPose(pose, static_cast<int>(nodes.size()), nodes.data(), frames.data(), cache);
    }

    ArmBone bones[kArmBoneCount];
    std::vector<NodeInfo> nodes;
    std::vector<KeyFrame> frames;
    PoseCache cache;
};

TEST_F(ArmPoseTest, ArmBonesTakeThePoseShouldersRelativeToSpine) {
    Build({0, 1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 41});
    const Quat spine = Normalize({0.0f, 0.0f, 0.5f, 0.5f});  // 90 degrees about z, stored unnormalised
    frames[4].rotation = {0.0f, 0.0f, 0.5f, 0.5f};
    const PlacementNodes found = Apply();

    for (int id : {22, 23, 24, 25, 26, 32, 33, 34, 35, 36}) {
        // Turns a bone id into its position in the list above: 22 to 26 sit at nodes 7 to 11, and
        // 32 to 36 at nodes 13 to 17.
        const int node = id < 30 ? id - 15 : id - 19;
        ExpectQuat(PoseOf(id), frames[node].rotation);
        EXPECT_EQ(1.0f, frames[node].translation[0]);
        EXPECT_EQ(3.0f, frames[node].translation[2]);
    }
    // A shoulder is stored relative to the spine, so the spine's turn is taken out first:
    // conj(spine) * pose. The spine is normalised for this, though its own frame keeps the stored
    // 0.5, 0.5.
    const Quat c = Conjugate(spine);
    ExpectQuat(Normalize(Multiply(c, PoseOf(21))), frames[6].rotation);
    ExpectQuat(Normalize(Multiply(c, PoseOf(31))), frames[12].rotation);
    // Shoulder rotations differ from the raw table because the spine is turned.
    EXPECT_GT(std::fabs(frames[6].rotation.w - PoseOf(21).w) + std::fabs(frames[6].rotation.z - PoseOf(21).z), 0.1f);
    // Bones outside the arms are untouched, bone 4 included.
    ExpectQuat({0.1f, 0.2f, 0.3f, 0.9f}, frames[0].rotation);
    ExpectQuat({0.0f, 0.0f, 0.5f, 0.5f}, frames[4].rotation);
    ExpectQuat({0.1f, 0.2f, 0.3f, 0.9f}, frames[18].rotation);

    EXPECT_TRUE(found.Complete());
    // These are node indexes, not bone ids: bone 24 is the right wrist and stands at node 9.
    EXPECT_EQ(3, found.chest);
    EXPECT_EQ(8, found.rightElbow);
    EXPECT_EQ(9, found.rightWrist);
    EXPECT_EQ(14, found.leftElbow);
    EXPECT_EQ(15, found.leftWrist);
}

TEST_F(ArmPoseTest, WithoutSpineShouldersTakeTheirOwnRotation) {
    Build({21, 31, 24});
    const PlacementNodes found = Apply();
    ExpectQuat(PoseOf(21), frames[0].rotation);
    ExpectQuat(PoseOf(31), frames[1].rotation);
    EXPECT_FALSE(found.Complete());
    EXPECT_EQ(2, found.rightWrist);
    // A bone that is missing from the skeleton is reported as -1, which keeps Complete() false.
    EXPECT_EQ(-1, found.chest);
}

TEST_F(ArmPoseTest, DegenerateSpineRotationCountsAsIdentity) {
    Build({4, 21});
    // A zero quaternion has no direction. Taken as identity it leaves the shoulder at its table
    // rotation, where a division by its length would give NaN.
    frames[0].rotation = {0.0f, 0.0f, 0.0f, 0.0f};
    Apply();
    ExpectQuat(PoseOf(21), frames[1].rotation);
}

}  // namespace
