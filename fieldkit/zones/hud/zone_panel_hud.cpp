// The zone HUD's side of the runtime seam: configuration at start and load, the panel of the
// current zone each frame, texture release.
#include "zones/panel_seam.h"

#include "core/panel_layout.h"
#include "hud_config.h"
#include "hud_render.h"

namespace mod_zones {

void ZoneHudStart() {
    for (int type = 0; type < kZoneTypeCount; ++type) InitDefaultHudCfgForZone(type);
}

void ZoneHudLoad(const char* resolvedIniPath) { LoadHudCfgFromIni(resolvedIniPath); }

const char* ZoneHudBannerText(int zoneType) {
    if (zoneType < 0 || zoneType >= kZoneTypeCount) return nullptr;
    const ZoneHudCfg& cfg = g_hudCfg[zoneType];
    return cfg.failBannerOn ? cfg.failText : nullptr;
}

void DrawZonePanel(const ZonePanelFrame& frame) {
    const int type = frame.zoneType;
    if (type < 0 || type >= kZoneTypeCount) return;
    const ZoneHudCfg& cfg = g_hudCfg[type];
    const float w = float(frame.screenWidth), h = float(frame.screenHeight);
    float alpha, dx, dy;
    ComputeHudAnimOffset(cfg.entryAnim, frame.secondsShown, frame.scale, alpha, dx, dy);
    for (int slot = 0; slot < 2; ++slot)
        if (cfg.img[slot].on) RenderZoneImageLayer(type, slot, cfg.img[slot], w, h, false);
    if (frame.mainBar.shown) RenderZoneBarLayer(type, cfg, false, frame.mainBar.value, w, h);
    if (frame.ammoBar.shown) RenderZoneBarLayer(type + 3, g_ammoHudCfg[type], false, frame.ammoBar.value, w, h);
    RenderZoneTextLayer(type, cfg, false, w, h, alpha, dx, dy);
}

void ZoneHudRelease() { ReleaseAllZoneTextures(); }

}  // namespace mod_zones
