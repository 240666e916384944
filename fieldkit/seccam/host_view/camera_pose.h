// Posing a camera object: its head frame, the head rotation and the head's world points.
#pragma once
#include "common/host/types.h"
#include "seccam/core/camera_table.h"

namespace mod_seccam {

// The first of the frame's children (at most 16 looked at) whose local y is above 0.05: the
// moving head of the camera model. Null when there is none.
void* FindCamHeadFrame(const void* object);

// Takes the rest heading (and the current one) from the object matrix when it has one.
void TakeRestHeading(core::SecCamSlot& slot);

// Writes the current heading and pitch (or the droop when broken) into the head frame, or into
// the object matrix when the model has no head frame.
void ApplyCameraMatrix(const core::SecCamSlot& slot);

// Point a along right, b along up and c along at of the head (see core::FallbackHeadPoint for
// models without a head frame).
host::RwV3d GetCamHeadWorldPoint(const core::SecCamSlot& slot, float a, float b, float c);

}  // namespace mod_seccam
