// Where a beam points: emitter axes, sweep phase and angle, blink, and the beam direction.
#pragma once
#include <cstdint>

#include "common/geom.h"
#include "common/host/types.h"

namespace mod_wrp::core {

using fk::geom::IsFinite;
using fk::geom::Length;

// Beam vectors shorter than this are not normalised: they fall back to (0, 1, 0).
constexpr float kMinBeamVectorLength = 1e-6f;

constexpr double kPiD = 3.141592653589793;
constexpr double kTwoPiD = 6.283185307179586;

struct Axes {
    host::RwV3d origin, right, forward, up;
};

// From the twelve floats of an entity matrix (right, forward, up, position rows at 0, 4, 8, 12
// of a 16-float record); false when any of them is not finite. Rows are normalised.
bool AxesFromMatrix(const float matrix[16], Axes* out);
// AxesFromMatrix kept for one beam row: worked out again only when one of the twelve values
// differs (bit for bit) from the last time; the same result and axes as working it out afresh.
struct KeptAxes {
    bool valid;
    bool ok;
    float rows[12];  // right, forward, up, position
    Axes axes;
};
bool KeepAxesFromMatrix(KeptAxes& kept, const float matrix[16], Axes* out);
// From a placement without a matrix: position and heading in radians.
Axes AxesFromPlacement(host::RwV3d position, float heading);

// Advances the sweep phase to `nowMs`: dt in ms is 0 when the clock went back and at most 50.
void AdvancePhase(double& phase, std::int32_t& lastTime, std::int32_t nowMs, int speed);

// Sweep angle in radians for the motion profile (0 when not sweeping).
double SweepAngle(int motion, float sweepDeg, double phase);

// Normalised beam direction for the emitter axes, axis code, motion and sweep angle.
host::RwV3d BeamDirection(const Axes& axes, int axis, int motion, double theta);

// Beam alpha at `nowMs` for a blink half period: 255 on, 60 during the dim flicker slots of the
// last 200 ms before switching on, -1 when the beam is off this frame.
int BlinkAlpha(std::int32_t blinkMs, std::uint32_t nowMs);

}  // namespace mod_wrp::core
