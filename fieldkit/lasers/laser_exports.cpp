// Script exports of the laser tripwires.
#include "common/host/clock.h"
#include "frame/export.h"
#include "lasers/core/crossing.h"
#include "lasers/emitter.h"
#include "lasers/lasers_state.h"

using namespace mod_wrp;

// Gives scripts control of the laser table and a hit query against the beams last drawn. Every
// call that takes the lock first checks that it has been initialised, since entering an
// uninitialised critical section is undefined. Decoding and reading the clock happen before the
// lock, which keeps it held briefly.
FK_EXPORT void FK_CDECL WrpSetLaser(int id, void* object, unsigned colour, int sizeCode, int timeCode,
                                    unsigned modeCode) {
    if (!object || !g_lockInit) return;
    const core::LaserLook look = core::DecodeLaserCodes(colour, sizeCode, timeCode, modeCode);
    const auto now = static_cast<std::int32_t>(host::clock::GameTimeMs());
    LockGuard guard;
    g_lasers.Set(id, object, look, now);
}

FK_EXPORT void FK_CDECL WrpRemoveLaser(int id) {
    if (!g_lockInit) return;
    LockGuard guard;
    g_lasers.Remove(id);
}

FK_EXPORT void FK_CDECL WrpClearAllLasers() {
    if (!g_lockInit) return;
    LockGuard guard;
    g_lasers.Clear();
}

FK_EXPORT int FK_CDECL WrpGetLaserCount() { return g_lasers.count; }

FK_EXPORT int FK_CDECL WrpCheckHit(int id, void* ped) {
    if (!ped || !g_lockInit) return 0;
    // Copied out under the lock, so the ped checks and geometry work on one consistent record.
    core::Laser laser{};
    {
        LockGuard guard;
        const core::Laser* found = g_lasers.Find(id);
        if (!found) return 0;
        laser = *found;
    }
    // The ped pointer comes from a script, so it is checked before being read.
    if (!laser.hitActive || !IsLivePed(ped)) return 0;
    if (ped == laser.blocker) return 1;
    core::Axes axes{};
    if (!GetEntityOriginAndAxes(ped, &axes)) return 0;
    return core::SegmentTouchesPed(laser.segStart, laser.segEnd, laser.width, axes.origin) ? 1 : 0;
}
