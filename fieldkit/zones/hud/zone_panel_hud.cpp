// The zone HUD's side of the runtime seam: configuration at start and load, the panel of the
// current zone each frame, texture release.
#include "zones/panel_seam.h"

#include "core/panel_compose.h"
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
    if (frame.zoneType < 0 || frame.zoneType >= kZoneTypeCount) return;
    ComposeZonePanel(HostHudCanvas(), frame, g_hudCfg[frame.zoneType], g_ammoHudCfg[frame.zoneType]);
}

void ZoneHudRelease() { ReleaseAllZoneTextures(); }

}  // namespace mod_zones
