// Script exports of the carry, the control lock, the disposed flags and the manual step.
#include "common/export.h"
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

using namespace mod_rored;

// Two valid peds start the carry or point it at another pair; any other combination, such as
// nulls, ends it.
FK_EXPORT void FK_CDECL RoredSetCarrySync(void* carrier, void* corpse) {
    if (!g_module.Started()) return;
    if (IsValidPed(carrier) && IsValidPed(corpse)) {
        g_carryPlayerPed = carrier;
        g_carryCorpsePed = corpse;
        RegisterHeadlessBleed(corpse);
        return;
    }
    // Comes before the globals are cleared, since they are what identifies the corpse whose bleed
    // has to end.
    if (IsValidPed(g_carryCorpsePed) && IsHeadless(g_carryCorpsePed)) {
        EndBleed(g_carryCorpsePed);
    }
    g_ikActive = false;
    g_carryPlayerPed = nullptr;
    g_carryCorpsePed = nullptr;
}

FK_EXPORT void FK_CDECL RoredLockCarryControls(int on) {
    if (!g_module.Started()) return;
    if (IsStartingGame()) {
        // While a game is starting the argument is ignored and the lock dropped, so pad actions
        // are enabled again even for a request to lock.
        g_carryLockActive = false;
        SetPadActionsDisabled(false);
        return;
    }
    g_carryLockActive = on != 0;
    if (g_carryLockActive) {
        ClearPadButtons();
        SetPadActionsDisabled(true);
    } else {
        SetPadActionsDisabled(false);
    }
}

// op 2 clears every flag without looking at actorId and returns 0, op 1 sets the actor's flag and
// returns 1, and any other op reads it.
FK_EXPORT int FK_CDECL RoredGoalState(int op, int actorId) {
    if (!g_module.Started()) return 0;
    if (op == 2) {
        for (bool& flag : g_disposed) flag = false;
        return 0;
    }
    if (!IsActorId(actorId)) return 0;
    if (op == 1) {
        g_disposed[actorId] = true;
        return 1;
    }
    return g_disposed[actorId] ? 1 : 0;
}

FK_EXPORT void FK_CDECL RoredReset() {
    if (g_module.Started()) FullReset();
}

FK_EXPORT void FK_CDECL RoredTickPhysics(int milliseconds) {
    // The manual step has no effect while the post-world hook is installed.
    if (!g_module.Started() || g_postWorldHook.installed) return;
    StepRoredNative(core::TickDtFromMilliseconds(milliseconds), false);
}
