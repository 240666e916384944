// Module state of the laser tripwires, guarded by one critical section.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/patch.h"
#include "frame/module.h"
#include "lasers/core/laser_table.h"

namespace mod_wrp {

// Started once the version gate passed; guards the table below.
extern fk::frame::Module g_module;
extern core::LaserTable g_lasers;
extern std::uint32_t g_renderFrameIdx;
extern fk::CallSiteHook g_bulletTraceHook;  // its previous target is the bullet-trace renderer

}  // namespace mod_wrp
