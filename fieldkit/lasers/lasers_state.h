// Module state of the laser tripwires, guarded by one critical section.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/patch.h"
#include "frame/scoped_lock.h"
#include "lasers/core/laser_table.h"

namespace mod_wrp {

extern CRITICAL_SECTION g_lock;
extern bool g_lockInit;
extern core::LaserTable g_lasers;
extern std::uint32_t g_renderFrameIdx;
extern fk::CallSiteHook g_bulletTraceHook;  // its previous target is the bullet-trace renderer

// Holds g_lock for a scope; callers check g_lockInit first.
struct LockGuard : fk::frame::ScopedLock {
    LockGuard() : ScopedLock(g_lock) {}
};

}  // namespace mod_wrp
