// Extension point: each group of fakes registers a step that lays its sites and routine entries
// out after the base image is reset.
#pragma once

namespace hostsim {

using LayoutStep = void (*)();

struct LayoutRegistrar {
    LayoutRegistrar(int order, LayoutStep step);
};

// Addresses the simulator chose for host code the plug-ins find by scanning (any placement
// inside the scanned range is valid for the host; these are ours).
namespace layout {
constexpr unsigned kWorldProcessCallInGameProcess = 0x53C000;  // E8 -> 0x5684A0
constexpr unsigned kSecCamCallInGameProcess = 0x53C100;        // E8 -> 0x72B850
constexpr unsigned kPostWorldCallInWorldProcess = 0x568700;    // E8 -> 0x5647F0
constexpr unsigned kSkeletonCallInPedPreRender = 0x5E6640;     // E8 -> 0x532B20
constexpr unsigned kBulletTraceRenderCall = 0x726AD5;          // E8 -> 0x723C10
constexpr unsigned kBulletTraceRender = 0x723C10;
constexpr unsigned kSprayRenderCall = 0x726AF0;                // E8 -> 0x724890
constexpr unsigned kSprayRender = 0x724890;
}  // namespace layout

}  // namespace hostsim
