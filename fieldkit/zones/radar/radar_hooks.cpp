/*
 * Draws the zones over the host's mini radar and map by redirecting one overlay call in each. A
 * hook runs the previous target first, then DrawZonesOnRadar copies the zone table under the
 * module lock and draws from the copy after the lock is released. DrawZone takes each zone from
 * world to radar space, clips it there, and converts the result to screen points for filling.
 */
#include "radar_hooks.h"

#include <windows.h>

#include "common/host/radar.h"
#include "common/patch.h"
#include "core/radar_clip.h"
#include "zones/editors/editor_state.h"
#include "zones/host_view.h"
#include "zones/host_view/radar.h"
#include "zones/state.h"

namespace mod_zones {

namespace {

using OverlayFn = void(__cdecl*)(std::uint32_t);

fk::CallSiteHook g_radarMiniHook;  // g_radarMiniSite, g_radarMiniHooked, g_origRadarMini, g_radarMiniOrig
fk::CallSiteHook g_radarMapHook;   // the same for the full-screen map

void* MiniHook() { return reinterpret_cast<void*>(&Hook_RadarMiniOverlay); }
void* MapHook() { return reinterpret_cast<void*>(&Hook_RadarMapOverlay); }

fk::HostAddr FindOverlayCall(fk::HostAddr start, fk::HostAddr end) {
    return fk::FindCallStartingIn(start, end, host::radar::kOverlayRoutine);
}

// The runtime still fed by the script's polls (paused or in the menu counts as fed).
bool RuntimeFed() {
    if (HostPausedOrInMenu()) return true;
    const std::uint32_t last = g_runtime.lastPollTickMs;
    // Zero counts as fed. The unsigned subtraction survives the tick counter's wrap: last
    // 0xFFFFFFF0 and now 0x10 give 32 ms.
    return last == 0 || GetTickCount() - last <= kWatchdogMs;
}

bool RadarZonesWanted() {
    return g_runtime.runtimeActive && g_runtime.goalEnabled && g_zoneCount > 0 && !AnyEditorOpen();
}

void DrawZone(const ZoneRect& zone, bool menuMap) {
    RadarPoint world[4];
    ZoneWorldCorners(zone, world);
    RadarPoint radar[4];
    for (int i = 0; i < 4; ++i)
        if (!WorldToRadar(world[i], radar[i])) return;
    RadarPoint poly[kMiniRadarClipPoints];
    const int n = ClipZoneToRadar(radar, menuMap, poly);
    if (n < 3) return;
    for (int i = 0; i < n; ++i)
        if (!RadarToScreen(poly[i], poly[i])) return;
    const ZoneColor color = RadarZoneColor(zone, menuMap);
    // Fills a fan of triangles around point 0, so 5 points take 3 fills. The last corner is
    // repeated because the fill takes four, and the fan fits because clipping a convex outline
    // keeps it convex.
    for (int k = 2; k < n; ++k) {
        const float quad[8] = {poly[0].x,     poly[0].y, poly[k - 1].x, poly[k - 1].y,
                               poly[k].x,     poly[k].y, poly[k].x,     poly[k].y};
        FillRadarQuad(quad, color);
    }
}

}  // namespace

void InstallRadarHooks() {
    namespace r = host::radar;
    // Skipping an installed hook lets this run again without chaining the hook onto itself.
    if (!g_radarMiniHook.installed) {
        const fk::HostAddr site = FindOverlayCall(r::kMiniRadarScanStart, r::kMiniRadarScanEnd);
        g_radarMiniHook.site = site;
        g_module.Installed(site != 0 && g_radarMiniHook.Chain(site, MiniHook()), site);
    }
    if (!g_radarMapHook.installed) {
        fk::HostAddr site = FindOverlayCall(r::kMapScanStart, r::kMapScanEnd);
        // The second range is searched only when the first holds no such call.
        if (!site) site = FindOverlayCall(r::kMapFallbackScanStart, r::kMapFallbackScanEnd);
        g_radarMapHook.site = site;
        g_module.Installed(site != 0 && g_radarMapHook.Chain(site, MapHook()), site);
    }
}

void RemoveRadarHooks() {
    if (g_radarMiniHook.installed) g_radarMiniHook.Unchain(MiniHook());
    if (g_radarMapHook.installed) g_radarMapHook.Unchain(MapHook());
}

void __cdecl Hook_RadarMiniOverlay(std::uint32_t flag) {
    if (auto previous = reinterpret_cast<OverlayFn>(g_radarMiniHook.prevTarget)) previous(flag);
    // Only the low byte decides: 0x100 counts as false.
    DrawZonesOnRadar((flag & 0xFF) != 0);
}

void __cdecl Hook_RadarMapOverlay(std::uint32_t flag) {
    if (auto previous = reinterpret_cast<OverlayFn>(g_radarMapHook.prevTarget)) previous(flag);
    DrawZonesOnRadar((flag & 0xFF) != 0);
}

void DrawZonesOnRadar(bool menuMap) {
    // A cheap test without the lock; the conditions are tested again under it, since they may
    // change in between.
    if (!g_module.Started() || !RadarZonesWanted()) return;
    ZoneRect copy[kMaxZones];
    int count = 0;
    {
        fk::frame::ModuleLock lock(g_module);
        if (!lock || !RadarZonesWanted() || !RuntimeFed()) return;
        count = g_zoneCount < kMaxZones ? g_zoneCount : kMaxZones;
        for (int i = 0; i < count; ++i) copy[i] = g_zones[i];
    }
    for (int i = 0; i < count; ++i) DrawZone(copy[i], menuMap);
}

}  // namespace mod_zones
