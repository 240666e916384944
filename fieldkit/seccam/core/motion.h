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

// Advances `phase`, `holdSec`, `curYaw` and `curPitchDeg` of an online, intact camera by dt
// seconds. `track` may be null.
void MotionStep(SecCamSlot& slot, float dt, const TrackView* track);

// SweepPause offset from the rest heading at a phase (seconds into the period), for amp and
// speed in radians; also used to tell the period.
float SweepPauseOffset(float phase, float amp, float speed);
float SweepPausePeriod(float amp, float speed);

}  // namespace mod_seccam::core
