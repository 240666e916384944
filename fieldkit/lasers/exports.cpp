// Script exports of the laser tripwires.
#include "common/export.h"
#include "common/host/clock.h"
#include "common/host/pools.h"
#include "lasers/core/crossing.h"
#include "lasers/host_view.h"
#include "lasers/state.h"

using namespace mod_wrp;

// Lets scripts set, remove, clear, count and query lasers. Calls that change the table decode
// their arguments first and then hold the module lock for the change alone; when the lock is not
// granted they do nothing. The hit query relies on the segment and hit state that the render pass
// stored.
FK_EXPORT void FK_CDECL WrpSetLaser(int id, void* object, unsigned colour, int sizeCode, int timeCode,
                                    unsigned modeCode) {
    if (!object) return;
    const core::LaserLook look = core::DecodeLaserCodes(colour, sizeCode, timeCode, modeCode);
    const auto now = static_cast<std::int32_t>(host::clock::GameTimeMs());
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    g_lasers.Set(id, object, look, now);
}

FK_EXPORT void FK_CDECL WrpRemoveLaser(int id) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    g_lasers.Remove(id);
}

FK_EXPORT void FK_CDECL WrpClearAllLasers() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    g_lasers.Clear();
}

FK_EXPORT int FK_CDECL WrpGetLaserCount() { return g_lasers.count; }

FK_EXPORT int FK_CDECL WrpCheckHit(int id, void* ped) {
    if (!ped) return 0;
    // A copy taken under the lock lets the tests below run without holding it.
    core::Laser laser{};
    {
        fk::frame::ModuleLock lock(g_module);
        if (!lock) return 0;
        const core::Laser* found = g_lasers.Find(id);
        if (!found) return 0;
        laser = *found;
    }
    if (!laser.hitActive || !host::pools::IsLivePedSlot(ped)) return 0;
    // The ped that stopped the trace counts as hit without a distance test.
    if (ped == laser.blocker) return 1;
    core::Axes axes{};
    if (!GetEntityOriginAndAxes(ped, &axes)) return 0;
    return core::SegmentTouchesPed(laser.segStart, laser.segEnd, laser.width, axes.origin) ? 1 : 0;
}
