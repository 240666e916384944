// Debug output of a module running in the simulator.
#pragma once

namespace hostsim {

// Points the OutputDebugStringA import of the module holding `addressInModule` at a no-op.
// OutputDebugStringA raises a debug-print exception, which Wine under user-mode emulation cannot
// deliver: the process dies (GoogleTest echoes every failure there; the text reaches stdout anyway).
void SilenceDebugOutput(const void* addressInModule);

}  // namespace hostsim
