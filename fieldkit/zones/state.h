// Module state of mod_zones, all guarded by the module lock.
#pragma once
#include <windows.h>

#include "common/patch.h"
#include "frame/module.h"
#include "zones/core/effect_settings.h"
#include "zones/core/zone_rect.h"
#include "zones/core/zone_runtime.h"
#include "zones/core/zone_undo.h"

namespace mod_zones {

// Always starts; guards everything below.
extern fk::frame::Module g_module;

extern ZoneRect g_zones[kMaxZones];
extern int g_zoneCount;
extern ZoneUndoStack g_undo;       // g_undoZones, g_undoCounts, g_undoDepth
extern bool g_mouseInvY;           // editor option, saved with the zone table
extern EffectSettings g_effects;   // the effect keys of the "ZONES" section
extern ZoneRuntime g_runtime;

// The script-text draw call of the after-fade HUD pass, redirected to Hook_DrawScriptText.
extern fk::CallSiteHook g_scriptTextHook;

}  // namespace mod_zones
