// The zones' redirection of the script-text draw call.
#pragma once
#include <cstdint>

namespace mod_zones {

// Runs the host's routine (or the hook chained before ours), then one frame of the zones.
// The host passes a bool; only its low byte is meaningful.
void __cdecl Hook_DrawScriptText(std::uint32_t flag);

}  // namespace mod_zones
