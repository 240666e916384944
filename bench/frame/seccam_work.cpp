// Security cameras: per camera the sweep or tracking motion, the head pose and point, and the
// detection cone and score the player check runs.
#include <cmath>

#include "module_work.h"
#include "seccam/core/camera_table.h"
#include "seccam/core/detection.h"
#include "seccam/core/motion.h"
#include "seccam/core/pose.h"

namespace frame_bench {

namespace {

using namespace mod_seccam::core;

CameraTable g_cams;
int g_object;

void Fill(int quarters) {
    g_cams = CameraTable{};
    for (int i = 0; i < Filled(kMaxCameras, quarters); ++i) {
        SecCamSlot& s = *g_cams.Find(i + 1, true);
        s.online = 1;
        s.action = i % 5 == 4 ? kTrack : i % 4;
        s.sweepDeg = 45;
        s.speedDeg = 25;
        s.rangeM = 22;
        s.fovDeg = 65;
        s.pitchDeg = s.curPitchDeg = -20;
        s.baseYaw = s.curYaw = 0.1f * static_cast<float>(i);
        s.object = &g_object;
    }
}

float Frame(std::uint32_t nowMs) {
    float acc = 0;
    const TrackView track{{0, 0, 3}, {3, 8, 0}};
    for (SecCamSlot& s : g_cams.slots) {
        if (!s.used) continue;
        MotionStep(s, 0.033f, s.action == kTrack ? &track : nullptr);
        const HeadBasis b = HeadBasisFor(s.curYaw - s.baseYaw, PosePitch(s.curPitchDeg, false));
        const host::RwV3d head = FallbackHeadPoint({0, 0, 3}, s.baseYaw, s.curYaw, s.curPitchDeg, 0.186f, 0.124f);
        const CameraView v{head, s.curYaw, s.curPitchDeg, s.fovDeg, s.rangeM};
        ConeHit hit{};
        if (InViewCone(v, 1, 8, 0.55f, &hit)) acc = std::fmax(acc, SightScore(hit, s.rangeM, false));
        acc += b.up.z + static_cast<float>(nowMs & 1);
    }
    return acc;
}

}  // namespace

const ModuleWork kSeccamWork{"seccam", "64 cameras moving, posed and checked", &Fill, &Frame};

}  // namespace frame_bench
