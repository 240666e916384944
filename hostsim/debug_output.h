// Debug output of the modules running in the simulator.
#pragma once
#include <string>

namespace hostsim {

// Points OutputDebugStringA at a recorder for the whole process: its import in the module holding
// `addressInModule`, and the routine's own entry for every module (plug-ins included, from their
// attach on). OutputDebugStringA raises a debug-print exception, which Wine under user-mode
// emulation cannot deliver: the process dies (GoogleTest echoes every failure there; the text
// reaches stdout anyway).
void SilenceDebugOutput(const void* addressInModule);

// What was written to the debug output since the last clear (the newest 16 KiB at most).
std::string DebugOutput();
void ClearDebugOutput();

}  // namespace hostsim
