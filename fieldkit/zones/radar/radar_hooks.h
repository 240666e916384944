// The zones on the host's mini radar and pause-menu map, through the two calls of the territory
// overlay routine.
#pragma once
#include <cstdint>

namespace mod_zones {

// Chains the mini-radar and map calls that are not hooked yet (found by their range scans).
void InstallRadarHooks();
void RemoveRadarHooks();

void __cdecl Hook_RadarMiniOverlay(std::uint32_t flag);
void __cdecl Hook_RadarMapOverlay(std::uint32_t flag);
void DrawZonesOnRadar(bool menuMap);

}  // namespace mod_zones
