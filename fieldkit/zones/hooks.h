// The zones' redirections: the script-text call (one zones frame after the host's routine) and
// the two radar overlay calls.
#pragma once
#include <cstdint>

namespace mod_zones {

// Runs the host's routine (or the hook chained before ours), then one frame of the zones.
// The host passes a bool; only its low byte is meaningful.
void __cdecl Hook_DrawScriptText(std::uint32_t flag);

// Chains whatever is not chained yet: at start, and again when an editor opens while the
// script-text redirection is missing. True when the script-text redirection is in place.
bool InstallHooks();
void RemoveHooks();

}  // namespace mod_zones
