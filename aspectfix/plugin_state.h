// The values the patched host code reads and the routines its redirected calls reach.
#pragma once
#include "common/patch_list.h"
#include "core/patch_table.h"

namespace aspectfix {

// Aspect routine: A = W / H stored into the host and returned.
float __cdecl AspectRoutine();
// Set-FOV routine: widens the FOV by the table, keeps the HUD scales in step and makes the
// one-time HUD patches on the first wide screen.
void __cdecl SetFovRoutine(float fov);

// Addresses of the patch targets, filled at attach.
extern fk::HostAddr g_targets[kTargetCount];
void FillTargets();

}  // namespace aspectfix
