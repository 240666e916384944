// Script exports of the throw: launch and the landing report.
#include "common/export.h"
#include "common/probes.h"
#include "corpses/host_view.h"
#include "corpses/state.h"

using namespace mod_rored;

FK_EXPORT void FK_CDECL RoredLaunchThrow(int throwId, void* corpse, void* thrower) {
    if (!g_module.Started() || throwId <= 0 || !IsValidPed(corpse) || !IsValidPed(thrower)) return;
    // One throw is tracked at a time, so a body still in flight is released before its record is
    // reused. This happens even if the thrower's frame then fails to read and no new throw starts.
    if (g_throw.active) {
        ReleaseCorpseLocked(g_throw.corpse);
        g_throw.active = false;
    }
    core::BodyFrame t;
    if (!ReadEntityTransform(thrower, t)) return;
    g_throw.active = true;
    g_throw.throwId = throwId;
    g_throw.corpse = corpse;
    g_throw.flight = core::LaunchFlight(t);
    g_throw.right = t.right;
    g_throw.fwd = t.fwd;
    g_throw.up = t.up;
    // Drops a landing that was not polled yet, so an earlier throw is not reported after this
    // launch.
    g_throw.landedId = 0;
    g_throw.landResult = 0;
    ApplyTrunkPhysicsLock(corpse, true);
    SetVisible(corpse, true);
    WritePedTransformLocked(corpse, {g_throw.flight.pos, t.right, t.fwd, t.up}, true);
}

// Reports a landing once, since reading it clears it. Throw ids are above 0, so 0 means nothing
// has landed; if out cannot be written, the id is still returned and the result is lost.
FK_EXPORT int FK_CDECL RoredPollThrowLanded(int* out) {
    const bool canWrite = out && fk::IsValidWritePtr(out, sizeof *out);
    if (!g_module.Started() || g_throw.landedId <= 0) {
        if (canWrite) *out = 0;
        return 0;
    }
    const int landed = g_throw.landedId;
    if (canWrite) *out = g_throw.landResult;
    g_throw.landedId = 0;
    g_throw.landResult = 0;
    return landed;
}
