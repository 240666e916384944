/*
 * Fills the table of spawner function pointers by looking each export up by name in a loaded
 * plug-in, and reports failure as soon as one lookup gives null.
 */
#include "spawner_api.h"

namespace spawner_host {

namespace {
// Fn is deduced from the table entry passed as out, so the entry's declaration alone decides the
// type of the looked-up pointer. A wrong signature there still compiles and loads.
template <class Fn>
bool Get(const hostsim::Plugin& plugin, const char* name, Fn& out) {
    out = plugin.Get<Fn>(name);
    return out != nullptr;
}
}  // namespace

bool SpawnerApi::Load(const hostsim::Plugin& p) {
    // The && chain stops at the first null, so entries after a missing export keep the value they
    // had before the call. A new export needs both an entry in the struct and a link in this
    // chain.
    return Get(p, "SpawnerReset", reset) && Get(p, "SpawnerConfigure", configure) &&
           Get(p, "SpawnerSetMaxVehAlive", setMaxVehAlive) && Get(p, "SpawnerUpdatePlayer", updatePlayer) &&
           Get(p, "SpawnerAddSlot", addSlot) && Get(p, "SpawnerAddVehSlotBuf", addVehSlotBuf) &&
           Get(p, "SpawnerAddCrewSlotBuf", addCrewSlotBuf) && Get(p, "SpawnerRegisterPed", registerPed) &&
           Get(p, "SpawnerRegisterVeh", registerVeh) && Get(p, "SpawnerRegisterCrew", registerCrew) &&
           Get(p, "SpawnerSetSlotBlip", setSlotBlip) && Get(p, "SpawnerHasPendingForGroup", hasPendingForGroup) &&
           Get(p, "SpawnerGetStatus", getStatus) && Get(p, "SpawnerSetTurretTransform", setTurretTransform) &&
           Get(p, "SpawnerSetTurretPreview", setTurretPreview) && Get(p, "SpawnerPollSpawn", pollSpawn) &&
           Get(p, "SpawnerPollVehSpawn", pollVehSpawn) && Get(p, "SpawnerPollCrewSpawn", pollCrewSpawn) &&
           Get(p, "SpawnerPollDead", pollDead) && Get(p, "SpawnerPollAlert", pollAlert) &&
           Get(p, "SpawnerPollVehDismount", pollVehDismount) && Get(p, "SpawnerPollTurretDetach", pollTurretDetach) &&
           Get(p, "SpawnerPollCleanup", pollCleanup) && Get(p, "SpawnerPollVehWreckCleanup", pollVehWreckCleanup) &&
           Get(p, "SpawnerPopNextCleanup", popNextCleanup) && Get(p, "SpawnerPopNextVehCleanup", popNextVehCleanup) &&
           Get(p, "SpawnerPopNeedBlipForGroup", popNeedBlipForGroup);
}

}  // namespace spawner_host
