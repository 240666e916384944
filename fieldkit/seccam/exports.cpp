// Script exports that register, change and query cameras.
#include "common/export.h"
#include "common/host/object.h"
#include "common/host/pools.h"
#include "common/probes.h"
#include "seccam/core/params.h"
#include "seccam/core/pose.h"
#include "seccam/host_view.h"
#include "seccam/host_view/camera_pose.h"
#include "seccam/host_view/collision.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

using core::SecCamSlot;

constexpr std::uint8_t kUndamagedMarker = 0xFF;
constexpr float kInitialHealthRef = 1000.0f;

// Clearing healthRefSet makes the next damage check take the object's present health as its new
// reference, so earlier losses no longer count.
void ResetDamageMarker(SecCamSlot& s) {
    host::Field<std::uint8_t>(s.object, host::object::kWeaponDamageMarker) = kUndamagedMarker;
    s.healthRefSet = 0;
}

// Id 0 stands for no camera watching, so it must not match an idle g_watchingCamIdx.
bool IsWatching(int id) { return id > 0 && g_watchingCamIdx == id; }

}  // namespace

}  // namespace mod_seccam

using namespace mod_seccam;

FK_EXPORT void FK_CDECL SecCamReset() {
    EnsureCustomModelsCollision();
    ResetState();
}

FK_EXPORT int FK_CDECL SecCamSetEnabled(int enabled) {
    EnsureCustomModelsCollision();
    g_enabled = enabled != 0;
    // Camera slots are left alone, so enabling again resumes them; the meter and the terminal view
    // start from nothing.
    if (!g_enabled) {
        g_overlay.shown = 0;
        g_suspicion = 0.0f;
    }
    return g_enabled;
}

FK_EXPORT void FK_CDECL SecCamRegister(int id, void* object, int online, int action, float sweepDeg, float speedDeg,
                                       float rangeM, float fovDeg, float pitchDeg) {
    core::SecCamSlot* s = g_cams.Find(id, true);
    if (!s) return;
    // Has to be worked out before s->object is overwritten, or a different object would pass as
    // the same one.
    const bool sameObjectReady = s->object == object && s->yawReady;
    s->object = object;
    if (action != s->action) s->phase = 0.0f;
    s->action = action;
    s->online = online != 0;
    s->broken = action == core::kDestroyed;
    s->sweepDeg = core::ClampForRegister(sweepDeg, core::kSweepLimit);
    s->speedDeg = core::ClampForRegister(speedDeg, core::kSpeedLimit);
    s->rangeM = core::ClampForRegister(rangeM, core::kRangeLimit);
    s->fovDeg = core::ClampForRegister(fovDeg, core::kFovLimit);
    s->pitchDeg = core::ClampForRegister(pitchDeg, core::kPitchLimit);
    s->curPitchDeg = s->pitchDeg;
    s->shootable = 1;
    s->holdSec = 0.0f;
    // A placeholder: with healthRefSet at 0, the first damage check replaces it with the object's
    // real health.
    s->healthRef = kInitialHealthRef;
    s->healthRefSet = 0;
    if (!host::pools::IsLiveObjectSlot(object)) {
        // The slot is marked unused, so the frame update and the player check skip it.
        s->used = 0;
        return;
    }
    host::Field<std::uint8_t>(object, host::object::kWeaponDamageMarker) = kUndamagedMarker;
    // For the same object the known baseYaw is kept as the rest heading and the head just returns
    // to it.
    if (sameObjectReady) {
        s->curYaw = s->baseYaw;
        ApplyCameraMatrix(*s);
        return;
    }
    s->yawReady = 0;
    // Without a matrix yet, yawReady stays 0 and the frame update takes the rest heading later.
    if (MatrixOf(object)) {
        TakeRestHeading(*s);
        ApplyCameraMatrix(*s);
    }
}

FK_EXPORT void FK_CDECL SecCamUpdateAction(int id, int online, int action, float sweepDeg, float speedDeg,
                                           float rangeM, float fovDeg, float pitchDeg) {
    core::SecCamSlot* s = g_cams.Find(id, false);
    if (!s) return;
    // Compared before the action is stored. Repeating the same action keeps phase and heading, so
    // scripts can change parameters without making the sweep jump.
    const bool actionChanged = action != s->action;
    s->action = action;
    s->online = online != 0;
    if (actionChanged) {
        s->phase = 0.0f;
        s->holdSec = 0.0f;
        if (s->yawReady) s->curYaw = s->baseYaw;
    }
    const bool liveCamera = IsLiveCameraObject(s->object);
    if (action == core::kDestroyed) {
        s->broken = 1;
    } else {
        s->broken = 0;
        // The old damage marker must go, or the next damage check would break the mended camera
        // again at once.
        if (liveCamera) ResetDamageMarker(*s);
    }
    // A value outside its limits leaves the former one in place: sweepDeg 90 does not become 80,
    // as it would on registration.
    if (core::IsInLimit(sweepDeg, core::kSweepLimit)) s->sweepDeg = sweepDeg;
    if (core::IsInLimit(speedDeg, core::kSpeedLimit)) s->speedDeg = speedDeg;
    if (core::IsInLimit(rangeM, core::kRangeLimit)) s->rangeM = rangeM;
    if (core::IsInLimit(fovDeg, core::kFovLimit)) s->fovDeg = fovDeg;
    if (core::IsInLimit(pitchDeg, core::kPitchLimit)) s->pitchDeg = s->curPitchDeg = pitchDeg;
    if (s->yawReady && liveCamera) ApplyCameraMatrix(*s);
    // A camera that is offline or broken must not go on as the watching one.
    if ((!s->online || s->broken) && IsWatching(id)) ClearWatch(false);
}

FK_EXPORT void FK_CDECL SecCamRemove(int id) {
    if (id <= 0) return;
    if (core::SecCamSlot* s = g_cams.Find(id, false)) {
        // The head is put back level at its rest heading before the slot is wiped, since object
        // and baseYaw are lost after that. Clearing broken comes first because a broken camera is
        // posed with a droop.
        if (s->yawReady && IsLiveCameraObject(s->object)) {
            s->broken = 0;
            s->action = core::kHold;
            s->curPitchDeg = 0.0f;
            s->curYaw = s->baseYaw;
            ApplyCameraMatrix(*s);
        }
        *s = core::SecCamSlot{};
    }
    if (IsWatching(id)) ClearWatch(true);
    // The terminal view stays open on the removed camera but changes to its offline picture.
    if (g_overlay.shown && g_overlay.camId == id) g_overlay.live = 0;
}

FK_EXPORT void FK_CDECL SecCamSetBroken(int id, int broken) {
    core::SecCamSlot* s = g_cams.Find(id, false);
    if (!s) return;
    if (broken != 0) {
        s->broken = 1;
        s->online = 0;
        if (IsWatching(id)) ClearWatch(true);
        return;
    }
    // Mending does not bring the camera online; breaking it set online to 0, and SecCamRegister or
    // SecCamUpdateAction has to set it again.
    s->broken = 0;
    if (IsLiveCameraObject(s->object)) ResetDamageMarker(*s);
}

FK_EXPORT void FK_CDECL SecCamSetShootable(int id, int shootable) {
    // With shootable at 0 the frame update skips the damage check, yet SecCamSetBroken still
    // works.
    if (core::SecCamSlot* s = g_cams.Find(id, false)) s->shootable = shootable != 0;
}

FK_EXPORT int FK_CDECL SecCamIsBroken(int id) {
    const core::SecCamSlot* s = g_cams.Find(id, false);
    return s && s->broken ? 1 : 0;
}

// Writes the eye point and then the look-at point, three floats each. A result of 0 does not tell
// whether out was written: a camera that is visible but not active fills it and still returns 0.
FK_EXPORT int FK_CDECL SecCamGetViewMatrix(int id, float* out) {
    if (!fk::IsPlausiblePtr(out) || !fk::IsValidWritePtr(out, 6 * sizeof(float))) return 0;
    const core::SecCamSlot* s = g_cams.Find(id, false);
    if (!s || !IsLiveCameraObject(s->object) || !IsVisible(s->object)) return 0;
    const host::RwV3d eye = GetCamHeadWorldPoint(*s, 0.0f, 0.25f, 0.095f);
    core::CameraTrig& trig = g_cams.TrigOf(*s);
    core::ViewMatrix(eye, trig.heading.Of(s->curYaw), trig.pitch.Of(core::PitchRadians(s->curPitchDeg)), out);
    return core::IsActive(*s) ? 1 : 0;
}

FK_EXPORT int FK_CDECL SecCamGetCount() { return g_cams.CountUsed(); }
