// The spawner's script exports, looked up in the loaded fieldkit.asi.
#pragma once
#include <cstdint>

#include "hostsim/plugin.h"

namespace spawner_host {

// Each entry must match its export in parameters and in __cdecl, because a lookup by name checks
// neither.
struct SpawnerApi {
    void(__cdecl* reset)();
    int(__cdecl* configure)(int);
    int(__cdecl* setMaxVehAlive)(int);
    void(__cdecl* updatePlayer)(float, float, float, int);
    int(__cdecl* addSlot)(float, float, float, float, int, int, int, int, int, int, int, int, int);
    // Reads seven cells, with position and heading as floats packed into integers. The result is
    // the number of vehicle slots held, which stays the same when the buffer is refused.
    int(__cdecl* addVehSlotBuf)(const std::int32_t*);
    int(__cdecl* addCrewSlotBuf)(const std::int32_t*);
    void(__cdecl* registerPed)(int, int, int);
    void(__cdecl* registerVeh)(int, int, int, int, int, int);
    void(__cdecl* registerCrew)(int, int, int);
    void(__cdecl* setSlotBlip)(int, int);
    int(__cdecl* hasPendingForGroup)(int);
    int(__cdecl* getStatus)();
    void(__cdecl* setTurretTransform)(int, int, const float*);
    void(__cdecl* setTurretPreview)(int, int, float, float, float, float);
    // Answers 1 and fills 14 cells when a soldier is due, otherwise 0. The slot number to hand
    // back to registerPed is in the last cell, out[13].
    int(__cdecl* pollSpawn)(std::int32_t*);
    int(__cdecl* pollVehSpawn)(std::int32_t*);
    int(__cdecl* pollCrewSpawn)(std::int32_t*);
    int(__cdecl* pollDead)(std::int32_t*, std::int32_t*);
    int(__cdecl* pollAlert)(std::int32_t*);
    int(__cdecl* pollVehDismount)(std::int32_t*);
    int(__cdecl* pollTurretDetach)(std::int32_t*);
    int(__cdecl* pollCleanup)(std::int32_t*);
    int(__cdecl* pollVehWreckCleanup)(std::int32_t*);
    int(__cdecl* popNextCleanup)(std::int32_t*, std::int32_t*);
    int(__cdecl* popNextVehCleanup)(std::int32_t*);
    // Answers -1, not 0, when the buffer is unusable.
    int(__cdecl* popNeedBlipForGroup)(int, std::int32_t*);

    // Fills every entry; false when one is missing.
    bool Load(const hostsim::Plugin& plugin);
};

}  // namespace spawner_host
