// Module state of corpse handling: zero at load, fixed tables, no heap, no lock (the game's main
// thread runs both the hooks and the script calls).
#pragma once
#include <cstdint>

#include "common/patch.h"
#include "corpses/core/burn.h"
#include "corpses/core/inventory_text.h"
#include "corpses/core/throw_flight.h"
#include "corpses/core/trunk_table.h"
#include "common/geom.h"
#include "frame/module.h"

namespace mod_rored {

using core::Vec3;

constexpr int kActorSlots = 201;  // actor ids 1..200, index 0 stays empty
constexpr int kHeadlessBleedSlots = 16;

inline bool IsActorId(int id) { return id >= 1 && id < kActorSlots; }

struct PedMeshMetrics {
    void* cachedPed;
    std::int16_t cachedModel;
    float halfWidth;
    float halfDepth;
};

struct HeadlessBleed {
    void* ped;
    float seconds;
    bool active;
};

struct ThrowState {
    bool active;
    std::int32_t throwId;
    void* corpse;
    core::FlightState flight;  // pos, vel, flightTime
    Vec3 right, fwd, up;
    std::int32_t landedId;
    std::int32_t landResult;
};

constexpr std::int32_t kLandedOnGround = 1;
constexpr std::int32_t kLandedInWater = 2;

// Started once the version gate passed; exports answer "nothing" before.
extern fk::frame::Module g_module;

extern void* g_carryPlayerPed;
extern void* g_carryCorpsePed;
extern bool g_carryLockActive;
extern bool g_ikActive;
extern float g_smoothTheta;
extern Vec3 g_playerUp, g_playerRight, g_playerFwd;
extern float g_targetPalmAboveS;
extern PedMeshMetrics g_corpseMeshCache, g_playerMeshCache;
extern HeadlessBleed g_headlessBleed[kHeadlessBleedSlots];
extern bool g_disposed[kActorSlots];
extern float g_suspicion;

extern fk::CallSiteHook g_postWorldHook;
extern fk::CallSiteHook g_skeletonHook;

extern core::TrunkTables g_trunks;
extern core::RenameEditor g_rename;
extern ThrowState g_throw;
extern core::BurnTables g_burns;

}  // namespace mod_rored
