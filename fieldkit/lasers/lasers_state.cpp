/*
 * Defines the lasers' shared state: lock, table, frame counter and hook.
 */
#include "lasers/lasers_state.h"

namespace mod_wrp {

CRITICAL_SECTION g_lock;
bool g_lockInit = false;
core::LaserTable g_lasers;
std::uint32_t g_renderFrameIdx = 0;
fk::CallSiteHook g_bulletTraceHook;

}  // namespace mod_wrp
