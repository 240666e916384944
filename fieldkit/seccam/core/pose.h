// Camera head pose: the rotation written into the head frame or the object matrix, the head's
// world point without a head frame, and the view handed to the terminal.
#pragma once
#include "common/host/types.h"

namespace mod_seccam::core {

struct HeadBasis {
    host::RwV3d right, up, at;
};

// cos/sin of the pitch a camera shows: its current pitch, or the -50 degree droop when broken.
struct PitchCs {
    float c, s;
};
PitchCs PosePitch(float curPitchDeg, bool drooped);

// Basis for heading `yaw` (radians) and pitch.
HeadBasis HeadBasisFor(float yaw, PitchCs pitch);

// Head world point for a camera without a head frame: object position P, rest and current
// headings, current pitch and the offsets b (forward along the head) and c (up).
host::RwV3d FallbackHeadPoint(host::RwV3d objectPos, float baseYaw, float curYaw, float curPitchDeg, float b,
                              float c);

// Point on a head frame's world matrix: position + a*right + b*up + c*at.
host::RwV3d FramePoint(host::RwV3d position, const HeadBasis& world, float a, float b, float c);

// Eye point and a look-at point 12 m ahead along the heading and pitch.
void ViewMatrix(host::RwV3d eye, float curYaw, float curPitchDeg, float out[6]);

}  // namespace mod_seccam::core
