// The cameras both benchmarks run (the seccam benchmark and the whole-frame one): a table of
// cameras in every motion mode and what the module does with each per frame through its core,
// the caches included: the game-process hook's motion, head pose and light point, and the player
// check's head point, view cone and score. The object has no head frame, so the head points take
// the fallback through the headings; the pose is the head frame's.
#pragma once
#include <cmath>

#include "seccam/core/angles.h"
#include "seccam/core/camera_table.h"
#include "seccam/core/detection.h"
#include "seccam/core/motion.h"
#include "seccam/core/pose.h"

namespace seccam_scene {

using namespace mod_seccam::core;

constexpr float kFrameDt = 0.033f;
constexpr host::RwV3d kObjectPosition{0, 0, 3};
constexpr host::RwV3d kPlayer{1, 8, 0};

// `count` cameras on `object`: every fifth tracks the player, the others hold, sweep, pause-sweep
// and wide-sweep in turn.
inline void FillCameras(CameraTable& cams, int count, void* object) {
    cams = CameraTable{};
    for (int i = 0; i < count; ++i) {
        SecCamSlot& s = *cams.Find(i + 1, true);
        s.online = 1;
        s.action = i % 5 == 4 ? kTrack : i % 4;
        s.sweepDeg = 45;
        s.speedDeg = 25;
        s.rangeM = 22;
        s.fovDeg = 65;
        s.pitchDeg = s.curPitchDeg = -20;
        s.baseYaw = s.curYaw = 0.1f * static_cast<float>(i);
        s.object = object;
    }
}

// The game-process hook's work per camera: motion, head pose, light point. Returns a checksum.
inline float MoveAndPoseCameras(CameraTable& cams) {
    float acc = 0;
    const MotionRates rates = MotionRatesFor(kFrameDt);
    const TrackView track{kObjectPosition, kPlayer};
    for (SecCamSlot& s : cams.slots) {
        if (!s.used) continue;
        CameraTrig& trig = cams.TrigOf(s);
        MotionStep(s, rates, s.action == kTrack ? &track : nullptr);
        const HeadBasis b =
            HeadBasisFor(trig.turn.Of(WrapPi(s.curYaw - s.baseYaw)), PosePitch(s.curPitchDeg, false, trig.pitch));
        const host::RwV3d light = FallbackHeadPoint(kObjectPosition, trig.rest.Of(s.baseYaw), trig.heading.Of(s.curYaw),
                                                    trig.pitch.Of(PitchRadians(s.curPitchDeg)), 0.186f, 0.124f);
        acc += b.up.z + light.x;
    }
    return acc;
}

// The player check's work per camera besides the sight lines: head point, cone and score.
// Returns the best score.
inline float CheckCameras(CameraTable& cams) {
    float best = 0;
    for (SecCamSlot& s : cams.slots) {
        if (!s.used) continue;
        CameraTrig& trig = cams.TrigOf(s);
        const host::RwV3d head = FallbackHeadPoint(kObjectPosition, trig.rest.Of(s.baseYaw), trig.heading.Of(s.curYaw),
                                                   trig.pitch.Of(PitchRadians(s.curPitchDeg)), 0.23f, 0.095f);
        const CameraView v{head, trig.heading.Of(s.curYaw), s.curPitchDeg, s.fovDeg,
                           trig.halfFov.Of(HalfFovRadians(s.fovDeg)).c, s.rangeM};
        ConeHit hit{};
        if (InViewCone(v, kPlayer.x, kPlayer.y, kPlayer.z + 0.55f, &hit)) {
            best = std::fmax(best, SightScore(hit, s.rangeM, false));
        }
    }
    return best;
}

}  // namespace seccam_scene
