// State of the spawner module, shared by its start and stop, exports and hooks. No lock: exports and
// hooks all run on the host's main thread.
#pragma once
#include <cstdint>

#include "common/patch.h"
#include "frame/module.h"
#include "spawner/core/spawner_state.h"
#include "spawner/core/world.h"

namespace mod_spawner {

// Started when the entry's version gate passed.
extern fk::frame::Module g_module;
extern core::SpawnerRecord g_spw;
extern core::ActorList g_actors;
extern core::TurretPreview g_turPrev;

// The game-process redirection and the cover-search redirections.
constexpr int kMaxCoverSites = 32;
extern fk::CallSiteHook g_gameProcessHook;
extern fk::CallSiteHook g_coverSites[kMaxCoverSites];
extern int g_coverSiteCount;

inline core::SpawnerState State() { return {g_spw, g_actors, g_turPrev}; }

}  // namespace mod_spawner
