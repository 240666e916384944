// Custom collision boxes for the camera and terminal-desk models, so that bullets hit them.
#pragma once

namespace mod_seccam {

// Builds the two collision models once and attaches them to the model records that do not
// already use them; marks the collision installed once both do.
void EnsureCustomModelsCollision();
bool IsCollisionPatched();
// Next frame installs again (after a game load).
void ForgetCollisionPatched();
// Gives the model records their saved collision models back while they still use ours.
void RestoreModelsCollision();

}  // namespace mod_seccam
