// The zone table and effect settings in the mission INI, and the editor's table operations.
// All run under g_lock, taken by their callers.
#pragma once

namespace mod_zones {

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
