// Module state of the security cameras. Everything runs on the game thread: no lock.
#pragma once
#include <cstdint>

#include "common/patch.h"
#include "frame/module.h"
#include "seccam/core/camera_table.h"
#include "seccam/core/desks.h"
#include "seccam/core/overlay.h"

namespace mod_seccam {

// Started when the entry's version gate passed.
extern fk::frame::Module g_module;
extern core::CameraTable g_cams;
extern std::int32_t g_enabled;
extern float g_suspicion;
extern std::int32_t g_watchingCamIdx;
extern float g_seenGraceSec;
extern std::uint32_t g_alertCooldownUntilMs;
extern std::uint32_t g_lastCheckMs;
extern std::uint32_t g_lastTickMs;
extern core::DeskTable g_desks;
extern core::OverlayState g_overlay;
extern std::uint32_t g_noiseSeed;

extern fk::CallSiteHook g_gameProcessHook;
extern fk::CallSiteHook g_scriptTextHook;

// Clears cameras, desks, overlay, meter and timers and switches the module on (SecCamReset
// without the collision step).
void ResetState();
// Drops the meter and the watching camera; `withGrace` also clears the seen time.
void ClearWatch(bool withGrace);

}  // namespace mod_seccam
