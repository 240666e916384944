// Placement of the handcuff model on a cuffed ped, and the computation from the wrist bones.
#pragma once
#include "common/geom.h"

namespace mod_handcuf::core {

// Seven floats, also the layout of the script buffer of GetAutoCuffPose: offset in the frame of
// bone 3 (metres), angles (degrees), scale.
struct CuffPose {
    float offsetX, offsetY, offsetZ;
    float angleX, angleY, angleZ;
    float scale;
};
static_assert(sizeof(CuffPose) == 7 * sizeof(float));

constexpr CuffPose kDefaultCuffPose{-0.264f, -0.178f, -0.012f, -90.0f, 10.0f, 2.0f, 1.31f};

using fk::geom::Vec3;

// Matrix positions of the rebuilt skeleton: wrists and elbows of both arms, and bone 3 with its
// rows (right, up, at).
struct CuffPlacementInput {
    Vec3 rightWrist, rightElbow;  // bones 24, 23
    Vec3 leftWrist, leftElbow;    // bones 34, 33
    Vec3 chest, chestRight, chestUp, chestAt;  // bone 3
};

CuffPose ComputeCuffPlacement(const CuffPlacementInput& in);

// The placement last computed for a ped and the matrix rows it came from: while the rebuilt
// matrices read bit for bit the same, so does the placement.
struct PlacementCache {
    bool valid = false;
    CuffPlacementInput input{};
    CuffPose pose{};
};

// ComputeCuffPlacement(in), taken from `cache` when `in` is the input it holds.
CuffPose CachedCuffPlacement(PlacementCache& cache, const CuffPlacementInput& in);

}  // namespace mod_handcuf::core
