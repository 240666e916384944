/*
 * Holds the module's shared state and two ways to clear it: a full reset, and a lighter one that
 * drops only the current watch. The reset leaves the hooks alone, because their previous targets
 * are still needed, and lets the noise seed run on.
 */
#include "seccam/state.h"

#include <cstring>

namespace mod_seccam {

core::CameraTable g_cams;
std::int32_t g_enabled = 1;
float g_suspicion = 0.0f;
std::int32_t g_watchingCamIdx = 0;
float g_seenGraceSec = 0.0f;
std::uint32_t g_alertCooldownUntilMs = 0;
std::uint32_t g_lastCheckMs = 0;
std::uint32_t g_lastTickMs = 0;
core::DeskTable g_desks;
core::OverlayState g_overlay;
std::uint32_t g_noiseSeed = core::kNoiseSeedStart;

fk::CallSiteHook g_gameProcessHook;
fk::CallSiteHook g_scriptTextHook;

void ResetState() {
    g_cams.Clear();
    g_desks.Clear();
    std::memset(&g_overlay, 0, sizeof g_overlay);
    g_suspicion = 0.0f;
    g_watchingCamIdx = 0;
    g_lastTickMs = 0;
    g_lastCheckMs = 0;
    g_alertCooldownUntilMs = 0;
    g_seenGraceSec = 0.0f;
    g_enabled = 1;
}

void ClearWatch(bool withGrace) {
    g_watchingCamIdx = 0;
    g_suspicion = 0.0f;
    if (withGrace) g_seenGraceSec = 0.0f;
}

}  // namespace mod_seccam
