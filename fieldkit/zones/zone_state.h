// Module state of mod_zones, all guarded by g_lock.
#pragma once
#include <windows.h>

#include "common/patch.h"
#include "zones/core/effect_settings.h"
#include "zones/core/zone_rect.h"
#include "zones/core/zone_runtime.h"
#include "zones/core/zone_undo.h"

namespace mod_zones {

extern CRITICAL_SECTION g_lock;
extern bool g_lockInit;

extern ZoneRect g_zones[kMaxZones];
extern int g_zoneCount;
extern ZoneUndoStack g_undo;       // g_undoZones, g_undoCounts, g_undoDepth
extern bool g_mouseInvY;           // editor option, saved with the zone table
extern EffectSettings g_effects;   // the effect keys of the "ZONES" section
extern ZoneRuntime g_runtime;

// The script-text draw call of the after-fade HUD pass, redirected to Hook_DrawScriptText.
extern fk::CallSiteHook g_scriptTextHook;

// Holds g_lock for a scope when the module has one.
class ZoneLock {
public:
    ZoneLock() : held_(g_lockInit) {
        if (held_) EnterCriticalSection(&g_lock);
    }
    ~ZoneLock() {
        if (held_) LeaveCriticalSection(&g_lock);
    }
    ZoneLock(const ZoneLock&) = delete;
    ZoneLock& operator=(const ZoneLock&) = delete;
    explicit operator bool() const { return held_; }

private:
    bool held_;
};

}  // namespace mod_zones
