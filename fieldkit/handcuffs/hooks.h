// The detour of the host's skeleton update.
#pragma once

namespace mod_handcuf {

void InstallHooks();
void RemoveHooks();

}  // namespace mod_handcuf
