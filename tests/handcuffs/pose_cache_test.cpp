// The cached skeleton work (node layout, shoulder rotations, placement) against the plain
// computation, frame after frame on one cache while skeletons, bone 4 and the matrices change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "handcuffs/core/arm_pose.h"
#include "handcuffs/core/cuff_pose.h"

namespace {

using namespace mod_handcuf::core;

// The arm pose as two walks over the nodes, the bones searched by id.
PlacementNodes PlainArmPose(const ArmBone (&bones)[kArmBoneCount], int nodeCount, const NodeInfo* nodes,
                            KeyFrame* frames) {
    // If an id occurs more than once, the last node with it wins, since each match overwrites the
    // index. ApplyArmPose has to give the same answer for such layouts.
    PlacementNodes found;
    // Stays the identity when no node is bone 4; the shoulders then get their table rotation,
    // normalised once more.
    Quat inverse = kIdentityQuat;
    for (int i = 0; i < nodeCount; ++i) {
        switch (nodes[i].boneId) {
            case 3: found.chest = i; break;
            case 23: found.rightElbow = i; break;
            case 24: found.rightWrist = i; break;
            case 33: found.leftElbow = i; break;
            case 34: found.leftWrist = i; break;
            case 4: inverse = Conjugate(Normalize(frames[i].rotation)); break;
            default: break;
        }
    }
    // A second walk is needed because a shoulder may stand before bone 4 in the node list, and its
    // rotation needs the finished inverse. Each node with a matching id is written, repeats
    // included.
    for (int i = 0; i < nodeCount; ++i) {
        for (const ArmBone& bone : bones) {
            if (bone.boneId != nodes[i].boneId) continue;
            const bool shoulder = bone.boneId == 21 || bone.boneId == 31;
            frames[i].rotation = shoulder ? Normalize(Multiply(inverse, bone.rotation)) : bone.rotation;
        }
    }
    return found;
}

// Comparing bytes tells 0.0 from -0.0 and lets a NaN equal an identical NaN, which == would not.
// The n == 0 case keeps the null data pointer of an empty vector away from memcmp.
bool SameBytes(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// Both sides start from the same normalised bones: the plain walk uses them directly, ApplyArmPose
// through the prepared pose. Each test keeps a single cache over its frames, so a stale entry
// shows up as a byte difference.
class PoseCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied first, since NormalizeArmBones changes the array it is given.
        for (int i = 0; i < kArmBoneCount; ++i) bones[i] = kArmBonesAsStored[i];
        NormalizeArmBones(bones);
        pose = PrepareArmPose(bones);
    }

    // A ped skeleton of 32 nodes, or a random one: any ids among the interesting ones and
    // others, repeats included, sometimes longer than the layout holds.
    std::vector<NodeInfo> Skeleton(bool usual) {
        // The order matters to ShoulderRotationsFollowBone4, which uses index 4 for bone 4 and
        // index 9 for bone 21.
        static const int kUsual[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 25, 26, 31,
                                     32, 33, 34, 35, 36, 41, 42, 43, 44, 51, 52, 53, 54, 201, 301, 302};
        static const int kIds[] = {0, 1, 3, 4, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 63, 64, -1, 1000};
        std::vector<NodeInfo> nodes;
        if (usual) {
            for (int id : kUsual) nodes.push_back({id, {0, 0, 0}});
            return nodes;
        }
        // From 0 to 80 nodes, so empty skeletons occur as well as ones longer than kLayoutNodes.
        const int count = std::uniform_int_distribution<int>(0, 80)(rng);
        for (int i = 0; i < count; ++i) nodes.push_back({kIds[rng() % (sizeof kIds / sizeof kIds[0])], {0, 0, 0}});
        return nodes;
    }

    // What the host's animation leaves in the key frames: random rotations, sometimes degenerate
    // or with signed zeros, bone 4's often repeated from the frame before.
    void Animate(std::vector<KeyFrame>& frames, const std::vector<NodeInfo>& nodes, Quat& spine) {
        std::uniform_real_distribution<float> any(-1.0f, 1.0f);
        // Two of the six outcomes keep the rotation of bone 4, which gives remembered shoulder
        // rotations a chance to be reused. Cases 2 and 3 differ only in the sign of a zero: equal
        // as floats, but not the same bytes.
        switch (rng() % 6) {
            case 0: spine = {any(rng), any(rng), any(rng), any(rng)}; break;
            case 1: spine = {0.0f, 0.0f, 0.0f, 0.0f}; break;
            case 2: spine = {-0.0f, 0.0f, 0.5f, 0.5f}; break;
            case 3: spine = {0.0f, 0.0f, 0.5f, 0.5f}; break;
            default: break;  // unchanged
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i] = {{any(rng), any(rng), any(rng), any(rng)}, {any(rng), any(rng), any(rng)}};
            if (nodes[i].boneId == 4) frames[i].rotation = spine;
        }
    }

    // The fixed seed and a new fixture object per test make each run repeat the same sequence, so
    // a reported frame number can be reproduced.
    std::mt19937 rng{20261218};
    ArmBone bones[kArmBoneCount];
    ArmPose pose;
};

TEST_F(PoseCacheTest, CachedArmPoseMatchesThePlainWalkBitForBit) {
    PoseCache cache;
    std::vector<NodeInfo> nodes = Skeleton(true);
    Quat spine{0.1f, 0.2f, 0.3f, 0.9f};
    int layoutChanges = 0, resolved = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        if (rng() % 10 == 0) {
            nodes = Skeleton(rng() % 3 == 0);
            ++layoutChanges;
        } else if (rng() % 10 == 0 && !nodes.empty()) {
            // The node count and usually the array stay as they were, so a cache that recognised a
            // layout by those alone would use outdated indices here.
            nodes[rng() % nodes.size()].boneId = static_cast<std::int32_t>(rng() % 40);  // one id changes in place
            ++layoutChanges;
        }
        std::vector<KeyFrame> cached(nodes.size()), plain;
        Animate(cached, nodes, spine);
        // Copied after Animate, so both versions start from identical frames and differ only in
        // how they apply the pose.
        plain = cached;
        const int count = static_cast<int>(nodes.size());
        const PlacementNodes want = PlainArmPose(bones, count, nodes.data(), plain.data());
        const PlacementNodes got = ApplyArmPose(pose, count, nodes.data(), cached.data(), cache);
        if (count <= kLayoutNodes) ++resolved;
        ASSERT_TRUE(SameBytes(&want, &got, sizeof want)) << "frame " << frame;
        ASSERT_TRUE(SameBytes(plain.data(), cached.data(), plain.size() * sizeof(KeyFrame))) << "frame " << frame;
    }
    // Guards the test itself. About 19 percent of 4000 frames, some 760, should change the layout;
    // far fewer would mean that the loop hardly tests invalidation.
    EXPECT_GT(layoutChanges, 500);
    EXPECT_GT(resolved, 3000);
}

TEST_F(PoseCacheTest, ShoulderRotationsFollowBone4) {
    std::vector<NodeInfo> nodes = Skeleton(true);
    std::vector<KeyFrame> frames(nodes.size());
    PoseCache cache;
    frames[4].rotation = {0.0f, 0.0f, 0.5f, 0.5f};
    ApplyArmPose(pose, static_cast<int>(nodes.size()), nodes.data(), frames.data(), cache);
    const Quat turned = frames[9].rotation;  // bone 21
    // The layout is untouched and only bone 4 changes, so the cache may keep its node indices but
    // not its shoulder rotations.
    frames[4].rotation = kIdentityQuat;
    ApplyArmPose(pose, static_cast<int>(nodes.size()), nodes.data(), frames.data(), cache);
    EXPECT_FALSE(SameBytes(&turned, &frames[9].rotation, sizeof turned));
    // bones[0] is the entry for bone 21. The expected value goes through the same multiply and
    // normalise steps, since skipping them could differ in the last bit.
    const Quat straight = Normalize(Multiply(Conjugate(kIdentityQuat), bones[0].rotation));
    EXPECT_TRUE(SameBytes(&straight, &frames[9].rotation, sizeof straight));
}

CuffPlacementInput RandomInput(std::mt19937& rng) {
    std::uniform_real_distribution<float> any(-0.6f, 0.6f);
    CuffPlacementInput in;
    // Treats the input as 24 consecutive floats beginning with rightWrist.x. A field added,
    // removed or reordered in the struct means changing this count and the 24s in the test below.
    float* f = &in.rightWrist.x;
    for (int i = 0; i < 24; ++i) f[i] = any(rng);
    return in;
}

TEST_F(PoseCacheTest, CachedPlacementMatchesTheComputationBitForBit) {
    PlacementCache cache;
    CuffPlacementInput in = RandomInput(rng);
    int hits = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        // The input carries over from frame to frame, so most steps alter at most one float and a
        // cache that checks only part of the input would return an old placement.
        float* f = &in.rightWrist.x;
        switch (rng() % 8) {
            case 0: in = RandomInput(rng); break;
            case 1: f[rng() % 24] = -f[rng() % 24]; break;
            case 2: f[rng() % 24] = 0.0f; break;
            case 3: f[rng() % 24] = -0.0f; break;  // equal to 0 as a float, yet not the same input
            // A NaN differs from itself under ==, yet the cached result must still match the
            // computed one byte for byte.
            case 4: f[rng() % 24] = NAN; break;
            case 5: f[rng() % 24] = std::nextafter(f[0], 1.0f); break;
            default: ++hits; break;  // the matrices did not change
        }
        const CuffPose want = ComputeCuffPlacement(in);
        const CuffPose got = CachedCuffPlacement(cache, in);
        ASSERT_TRUE(SameBytes(&want, &got, sizeof want)) << "frame " << frame;
    }
    // Two of eight outcomes leave the input alone, about 1000 of 4000 frames, so the cache really
    // gets the chance to answer from memory.
    EXPECT_GT(hits, 500);
}

}  // namespace
