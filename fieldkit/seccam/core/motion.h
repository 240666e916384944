// The per-frame motion of a camera head: target heading by motion mode, then a smoothed,
// speed-limited turn that never leaves +-82 degrees around the rest heading.
#pragma once
#include "common/host/types.h"
#include "seccam/core/camera_table.h"

namespace mod_seccam::core {

constexpr float kMaxTurnFromRest = 1.43117f;  // 82 degrees
constexpr float kWideSweepAmp = 1.3962634f;   // 80 degrees
constexpr float kSweepPauseDwellSec = 1.5f;

// Where a Track camera may see the player: both positions, given only when the player exists
// and is in the camera object's area.
struct TrackView {
    host::RwV3d camera;  // object matrix position
    host::RwV3d player;
};

// The frame's time step and the smoothing factors that follow from it, the same for every camera
// of the frame: worked out once per frame.
struct MotionRates {
    float dt;
    float smooth;        // 1 - e^(-4.5 dt)
    float patrolSmooth;  // 1 - e^(-2 dt)
};
MotionRates MotionRatesFor(float dt);

// Advances `phase`, `holdSec`, `curYaw` and `curPitchDeg` of an online, intact camera by the
// frame's time step. `track` may be null.
void MotionStep(SecCamSlot& slot, const MotionRates& rates, const TrackView* track);

// SweepPause offset from the rest heading at a phase (seconds into the period), for amp and
// speed in radians; also used to tell the period.
float SweepPauseOffset(float phase, float amp, float speed);
float SweepPausePeriod(float amp, float speed);

}  // namespace mod_seccam::core
