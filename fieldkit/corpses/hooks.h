// The two call-site redirections of corpse handling.
#pragma once

namespace mod_rored {

// Post-world: the idle loop's game-process call, else the world-process call in the game
// process, else the post-world call in the world process. Skeleton: the ped pre-render's call of
// the skeleton update.
void InstallRedirections();
// Each site is restored only while it still calls this module's hook.
void RemoveRedirections();

}  // namespace mod_rored
