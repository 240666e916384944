// Camera head pose: the rotation written into the head frame or the object matrix, the head's
// world point without a head frame, and the view handed to the terminal.
#pragma once
#include "common/host/types.h"
#include "seccam/core/trig.h"

namespace mod_seccam::core {

struct HeadBasis {
    host::RwV3d right, up, at;
};

// cos/sin of the pitch a camera shows: its current pitch, or the -50 degree droop when broken.
struct PitchCs {
    float c, s;
};
// `pitchTrig` gives sin and cos of the current pitch in radians (asked only when not drooped).
PitchCs PosePitch(float curPitchDeg, bool drooped, SinCosCache& pitchTrig);

// Current pitch in radians.
float PitchRadians(float curPitchDeg);

// Basis for a heading (sin and cos of it) and pitch.
HeadBasis HeadBasisFor(SinCos yaw, PitchCs pitch);

// Head world point for a camera without a head frame: object position P, sin and cos of the rest
// heading, the current heading and the current pitch, and the offsets b (forward along the head)
// and c (up).
host::RwV3d FallbackHeadPoint(host::RwV3d objectPos, SinCos rest, SinCos heading, SinCos pitch, float b, float c);

// Point on a head frame's world matrix: position + a*right + b*up + c*at.
host::RwV3d FramePoint(host::RwV3d position, const HeadBasis& world, float a, float b, float c);

// Eye point and a look-at point 12 m ahead along the heading and pitch (sin and cos of each).
void ViewMatrix(host::RwV3d eye, SinCos heading, SinCos pitch, float out[6]);

}  // namespace mod_seccam::core
