/*
 * Defines the laser table, frame counter and hook shared module-wide.
 */
#include "lasers/state.h"

namespace mod_wrp {

core::LaserTable g_lasers;
std::uint32_t g_renderFrameIdx = 0;
fk::CallSiteHook g_bulletTraceHook;

}  // namespace mod_wrp
