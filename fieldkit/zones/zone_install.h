// The zones' redirections: the script-text call and the two radar overlay calls.
#pragma once

namespace mod_zones {

// Chains whatever is not chained yet: at start, and again when an editor opens while the
// script-text redirection is missing. True when the script-text redirection is in place.
bool InstallHooks();
void RemoveHooks();

}  // namespace mod_zones
