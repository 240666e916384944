/*
 * Defines the table, settings and hook record that the zone code shares.
 */
#include "zones/state.h"

namespace mod_zones {

ZoneRect g_zones[kMaxZones];
int g_zoneCount = 0;
ZoneUndoStack g_undo;
bool g_mouseInvY = false;
EffectSettings g_effects;
ZoneRuntime g_runtime;

fk::CallSiteHook g_scriptTextHook;

}  // namespace mod_zones
