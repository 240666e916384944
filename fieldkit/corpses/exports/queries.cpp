// Script exports of the water, reach and sight tests and the suspicion meter.
#include "common/export.h"
#include "corpses/core/suspicion.h"
#include "corpses/core/throw_flight.h"
#include "corpses/host_view.h"
#include "corpses/state.h"

using namespace mod_rored;

namespace {

// Raises only the point at which the water level is asked for; the comparison afterwards uses the
// entity's own z.
constexpr float kWaterQueryLift = 1.5f;

}  // namespace

FK_EXPORT int FK_CDECL RoredIsEntityInWater(void* entity) {
    if (!g_module.Started() || !IsPlausibleEntity(entity)) return 0;
    core::BodyFrame e;
    if (!ReadEntityTransform(entity, e)) return 0;
    float level = 0;
    const bool water = WaterLevelAt({e.pos.x, e.pos.y, e.pos.z + kWaterQueryLift}, level);
    // With a level of 10.0, an entity at z 10.3 is in the water and one at 10.4 is not.
    return core::EntityIsInWater(water, level, e.pos.z) ? 1 : 0;
}

FK_EXPORT int FK_CDECL RoredCanPlayerReach(void* player, void* target, int range) {
    if (!g_module.Started() || !IsValidPed(player) || !IsPlausibleEntity(target)) return 0;
    core::BodyFrame p, t;
    if (!ReadEntityTransform(player, p) || !ReadEntityTransform(target, t)) return 0;
    return core::CanReach(range, p, t.pos) ? 1 : 0;
}

FK_EXPORT int FK_CDECL RoredCanGuardSeeCorpse(void* guard, void* corpse, int range) {
    if (!g_module.Started() || !IsValidPed(guard) || !IsValidPed(corpse) || guard == corpse) return 0;
    // Positions are compared only within one area, so a corpse in another area is unseen however
    // close its coordinates are.
    if (IsStartingGame() || AreaOf(guard) != AreaOf(corpse)) return 0;
    core::BodyFrame g, c;
    if (!ReadEntityTransform(guard, g) || !ReadEntityTransform(corpse, c)) return 0;
    // A corpse being carried is aimed at 0.75 above its position instead of 0.18.
    const core::SightLine sight = core::GuardSightLine(range, g, c.pos, corpse == g_carryCorpsePed);
    if (!sight.inView) return 0;
    // A hit means something blocks the view, hence the inverted result; the line is tested only
    // once range and cone have passed.
    return TestLine(sight.eye, sight.target, SightIgnoredEntity(guard), true).hit ? 0 : 1;
}

FK_EXPORT int FK_CDECL RoredUpdateSuspicion(int seen, int level, int dtMs) {
    if (!g_module.Started()) return 0;
    // g_suspicion holds the unrounded meter between calls; before the module has started it is
    // left untouched.
    return core::UpdateSuspicion(g_suspicion, IsStartingGame(), seen, level, dtMs);
}
