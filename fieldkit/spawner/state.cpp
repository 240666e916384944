/*
 * Defines the storage that State() bundles for exports, hooks and module.
 */
#include "spawner/state.h"

namespace mod_spawner {

core::SpawnerRecord g_spw;
core::ActorList g_actors;
core::TurretPreview g_turPrev;

}  // namespace mod_spawner
