// The runtime's side of the HUD seam until the zone HUD is built: no panel, the built-in fail
// banner texts of the danger and safe panels, nothing to load or release.
#include "panel_seam.h"

#include "zones/core/zone_rect.h"

namespace mod_zones {

void ZoneHudStart() {}

void ZoneHudLoad(const char*) {}

const char* ZoneHudBannerText(int zoneType) {
    switch (zoneType) {
        case kZoneDanger: return "ZONE VIOLATION - MISSION FAILED!";
        case kZoneSafe: return "LEFT SAFE ZONE - MISSION FAILED!";
        default: return nullptr;
    }
}

void DrawZonePanel(const ZonePanelFrame&) {}

void ZoneHudRelease() {}

}  // namespace mod_zones
