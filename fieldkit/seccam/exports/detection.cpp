// SecCamCheckPlayer: which camera sees the player, and the detection meter.
#include <initializer_list>

#include "common/export.h"
#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "common/probes.h"
#include "seccam/core/detection.h"
#include "seccam/host_view.h"
#include "seccam/host_view/camera_pose.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

constexpr float kEyeHeight = 0.55f;
constexpr float kFallbackDt = 0.016f;
constexpr float kMaxDt = 0.1f;

// An output pointer that fails either probe is skipped and the check itself carries on.
void Report(int* out, int value) {
    if (fk::IsPlausiblePtr(out) && fk::IsValidWritePtr(out, sizeof *out)) *out = value;
}

// Either sight line from the head to the player's body is clear, ignoring the camera itself.
bool HasLineOfSight(void* cameraObject, host::RwV3d head, host::RwV3d player, bool crouching) {
    void*& ignored = host::world::LineTestIgnoredEntity();
    void* const savedIgnored = ignored;
    // The ignored entity is a global of the host, so it is saved here and put back after the loop;
    // the camera's own body would otherwise be able to block its view.
    ignored = cameraObject;
    bool clear = false;
    for (const float height : {core::FirstSightHeight(crouching), core::SecondSightHeight(crouching)}) {
        host::CColPoint point{};
        void* hit = nullptr;
        const host::RwV3d to{player.x, player.y, player.z + height};
        if (!host::world::ProcessLineOfSight(head, to, point, &hit, true, true, false, true, true, true, false,
                                             true)) {
            // One clear line is enough, so the second height is tested just when the first is
            // blocked.
            clear = true;
            break;
        }
    }
    ignored = savedIgnored;
    return clear;
}

struct Best {
    int id = 0;
    float score = 0.0f;
};

// Goes through the slots with the cheap tests first and leaves the line-of-sight test, the last
// filter, to cameras whose view cone holds the player. The result has id 0 when no camera sees the
// player.
Best BestCamera(host::RwV3d P, bool crouching) {
    Best best;
    const std::uint32_t playerArea = host::world::PlayerArea();
    for (core::SecCamSlot& s : g_cams.slots) {
        if (!s.used || !core::IsActive(s)) continue;
        if (!IsLiveCameraObject(s.object) || !IsVisible(s.object)) continue;
        if (host::entity::Area(s.object) != playerArea) continue;
        core::CameraTrig& trig = g_cams.TrigOf(s);
        const core::CameraView view{GetCamHeadWorldPoint(s, 0.0f, 0.23f, 0.095f), trig.heading.Of(s.curYaw),
                                    s.curPitchDeg, s.fovDeg, trig.halfFov.Of(core::HalfFovRadians(s.fovDeg)).c,
                                    s.rangeM};
        core::ConeHit hit{};
        if (!core::InViewCone(view, P.x, P.y, P.z + kEyeHeight, &hit)) continue;
        if (!HasLineOfSight(s.object, view.head, P, crouching)) continue;
        const float score = core::SightScore(hit, s.rangeM, crouching);
        // The id test accepts the first sighting whatever its score; after that a strictly higher
        // score is needed, so a tie keeps the earlier slot.
        if (best.id == 0 || score > best.score) best = {s.id, score};
    }
    return best;
}

}  // namespace

}  // namespace mod_seccam

using namespace mod_seccam;

// Scripts are expected to call this repeatedly: each call measures the time since the last one,
// finds the best camera and moves the meter up or down by that time. The frame update drops the
// watch when the calls stop.
FK_EXPORT int FK_CDECL SecCamCheckPlayer(void* ped, int mode, float seconds, int* outCamId, int* outPercent) {
    // While the terminal view is shown the player cannot be detected, and the meter is emptied.
    if (!g_enabled || !fk::IsPlausiblePtr(ped) || g_overlay.shown) {
        g_suspicion = 0.0f;
        Report(outCamId, 0);
        Report(outPercent, 0);
        return core::kNotSeen;
    }
    const std::uint32_t now = host::clock::GameTimeMs();
    float dt = kFallbackDt;
    // The first call, or a clock that went back, counts as 0.016 seconds. Long gaps are capped, so
    // 500 ms since the last call counts as 0.1 seconds and cannot fill the meter in one go.
    if (g_lastCheckMs != 0 && g_lastCheckMs <= now) {
        dt = static_cast<float>(now - g_lastCheckMs) * 0.001f;
        if (dt > kMaxDt) dt = kMaxDt;
    }
    g_lastCheckMs = now;

    if (!host::pools::IsLivePedSlot(ped)) {
        Report(outCamId, 0);
        Report(outPercent, 0);
        return core::kNotSeen;
    }
    const host::RwV3d P = PositionOf(ped);
    // During the cooldown after an alert no camera is searched for and the output values are 0.
    if (now < g_alertCooldownUntilMs) {
        ClearWatch(true);
        Report(outCamId, 0);
        Report(outPercent, 0);
        return core::kNotSeen;
    }

    const Best best = BestCamera(P, host::pedstance::IsCrouching(ped));
    // Stored even when it is 0, so that the lamp of the camera that was watching returns to its
    // idle blink.
    g_watchingCamIdx = best.id;
    Report(outCamId, best.id);

    core::Meter meter{g_suspicion, g_seenGraceSec, g_alertCooldownUntilMs};
    int percent = 0;
    core::CheckResult result = core::kNotSeen;
    if (best.id == 0) {
        percent = core::MeterUnseen(meter, dt);
    } else {
        result = core::MeterSeen(meter, mode, seconds, dt, best.score, now, &percent);
    }
    // The meter functions work on a copy, so the three globals are written back here for the next
    // call.
    g_suspicion = meter.suspicion;
    g_seenGraceSec = meter.seenGraceSec;
    g_alertCooldownUntilMs = meter.cooldownUntilMs;
    Report(outPercent, percent);
    return result;
}
