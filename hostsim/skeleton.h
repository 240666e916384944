// Ped skeletons in the simulator: a skinned clump whose animation hierarchy has the host's field
// layout (nodes, 64-byte node matrices, 16-byte node records, an interpolator with 28-byte key
// frames inline from +0x4C). The matrix rebuild fake sets each node's matrix from its own key
// frame (rotation rows and translation), without parent chaining.
#pragma once
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct Quaternion {
    float x, y, z, w;
};

struct SkeletonNode {
    int boneId;
    host::RwV3d translation;
    Quaternion rotation{0, 0, 0, 1};
};

// Gives `ped` a skinned clump with these nodes; the node matrices start zeroed.
void GiveSkeleton(void* ped, const std::vector<SkeletonNode>& nodes);

// Key frame (rotation, then translation: 7 floats) and node matrix (16 floats: right, up, at,
// position rows of 4) of a bone of the ped's skeleton; null when absent.
float* KeyFrameOf(void* ped, int boneId);
const float* NodeMatrixOf(void* ped, int boneId);

// Breaks the shape the pose needs: the interpolator's key-frame size.
void SetKeyFrameSize(void* ped, int size);
// The geometry is skinned (default) or not.
void SetSkinned(void* ped, bool skinned);

}  // namespace hostsim
