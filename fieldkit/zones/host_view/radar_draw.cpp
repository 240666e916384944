// The radar transforms and the quadrilateral fill of the host.
#include "common/host/radar.h"
#include "zones/host_view/radar.h"

namespace mod_zones {

namespace {

bool Finite(const host::CVector2D& p) { return IsFiniteRadarValue(p.x) && IsFiniteRadarValue(p.y); }

}  // namespace

// The converted point is stored even when the result is false, so callers must test the return
// value before using it. RadarToScreen below behaves the same way.
bool WorldToRadar(RadarPoint world, RadarPoint& radar) {
    host::CVector2D out{};
    host::radar::WorldToRadar(out, {world.x, world.y});
    radar = {out.x, out.y};
    return Finite(out);
}

bool RadarToScreen(RadarPoint radar, RadarPoint& screen) {
    host::CVector2D out{};
    host::radar::RadarToScreen(out, {radar.x, radar.y});
    screen = {out.x, out.y};
    return Finite(out);
}

// The eight floats pass through unchanged, so the caller's corner order is what the host fills.
void FillRadarQuad(const float (&quad)[8], ZoneColor color) {
    host::radar::FillQuad(quad, {color.r, color.g, color.b, color.a});
}

}  // namespace mod_zones
