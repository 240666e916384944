// The two redirected idle-loop calls: the audio service (the per-frame update after it) and the
// HUD draw (the darkness and the spot before it).
#pragma once

namespace mod_weaponlight {

void InstallHooks();
void RemoveHooks();

}  // namespace mod_weaponlight
