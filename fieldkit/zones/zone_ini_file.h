// The zone table and effect settings in the mission INI, and the editor's table operations.
// All run under g_lock, taken by their callers.
#pragma once
#include <cstdint>

#include "common/probes.h"

namespace mod_zones {

// A script's INI path: a readable string ending within the longest path Windows accepts. Every
// export taking a path probes it before anything reads it.
constexpr std::uint32_t kScriptPathLimit = 32768;
inline bool IsReadablePath(const char* ini) { return fk::IsReadableString(ini, kScriptPathLimit); }

// Replaces the table, the effect settings, the HUD configuration and the mouse option from the
// file; an unresolvable path changes nothing.
void LoadZonesInternal(const char* iniPath);
// Writes the table and the mouse option; an unresolvable path writes nothing.
void SaveZonesInternal(const char* iniPath);
// Merges touching zones of the same type and colour; true when anything was merged.
bool CoalesceSameTypeZones();
void PushUndoSnapshot();
void PopUndoSnapshot();

}  // namespace mod_zones
