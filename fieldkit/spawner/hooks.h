// The game-process redirection (the spawner's frame) and the cover-search redirections.
#pragma once

namespace mod_spawner {

void InstallRedirections();
void RemoveRedirections();

}  // namespace mod_spawner
