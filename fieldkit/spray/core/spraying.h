// Whether the player is spraying a spot, and the bounds of the script's reach and ray length.
#pragma once
#include "spray/core/spray_spot.h"

namespace mod_spray::core {

// Not finite or below 1.5 gives 1.5, else at most 8.
float ClampReach(float reach);
// Not finite or below 1.5 gives 1.5, else at most 30.
float ClampCastDistance(float distance);

// Forward vector of an entity: the matrix forward normalised (fallback (0, 1, 0)).
RwV3d ForwardFromMatrix(RwV3d matrixForward);
// Forward vector from a heading in radians when the entity has no matrix.
RwV3d ForwardFromHeading(float heading);

// The player at `pedPos` facing `pedForward` (unit) sprays `spot` when the tag is within reach
// of a point 0.4 m above the player, the player is in front of the wall and faces the tag (or
// the camera looks at it).
bool IsSprayingSpot(const SpraySpot& spot, RwV3d pedPos, RwV3d pedForward, RwV3d cameraDirection, float reach);

}  // namespace mod_spray::core
