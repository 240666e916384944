// Script exports of the spawner. Buffers come from the script: an implausible address counts as
// no buffer at all.
#include "common/export.h"
#include "common/probes.h"
#include "spawner/core/queues.h"
#include "spawner/core/setup.h"
#include "spawner/core/spawn_plan.h"
#include "spawner/core/turret.h"
#include "spawner/host_view.h"
#include "spawner/state.h"

using namespace mod_spawner;

namespace {

template <class T>
T* Buffer(T* p) {
    return fk::IsPlausiblePtr(p) ? p : nullptr;
}

}  // namespace

// Configuration and slots.

FK_EXPORT void FK_CDECL SpawnerReset() {
    core::SpawnerState s = State();
    core::ResetSpawner(s);
}

FK_EXPORT int FK_CDECL SpawnerConfigure(int maxAlive) {
    core::SpawnerState s = State();
    return core::Configure(s, maxAlive);
}

FK_EXPORT int FK_CDECL SpawnerSetMaxVehAlive(int n) {
    core::SpawnerState s = State();
    return core::SetMaxVehAlive(s, n);
}

FK_EXPORT void FK_CDECL SpawnerUpdatePlayer(float x, float y, float z, int stamp) {
    core::SpawnerState s = State();
    core::UpdatePlayer(s, Now(), x, y, z, stamp);
}

FK_EXPORT int FK_CDECL SpawnerAddSlot(float x, float y, float z, float heading, int model, int paramA, int health,
                                      int paramB, int alertClass, int alertMode, int paramC, int paramD, int group) {
    core::SpawnerState s = State();
    return core::AddActorSlot(
        s, {x, y, z, heading, model, paramA, health, paramB, alertClass, alertMode, paramC, paramD, group});
}

FK_EXPORT int FK_CDECL SpawnerAddVehSlotBuf(const std::int32_t* buf) {
    core::SpawnerState s = State();
    return core::AddVehSlot(s, Buffer(buf));
}

FK_EXPORT int FK_CDECL SpawnerAddCrewSlotBuf(const std::int32_t* buf) {
    core::SpawnerState s = State();
    return core::AddCrewSlot(s, Buffer(buf));
}

FK_EXPORT void FK_CDECL SpawnerRegisterPed(int slot, int handle, int blip) {
    core::SpawnerState s = State();
    core::RegisterPed(s, Now(), slot, handle, blip);
}

FK_EXPORT void FK_CDECL SpawnerRegisterVeh(int slot, int handle, int driverHandle, int dismountNearPlayer, int extraA,
                                           int extraB) {
    core::SpawnerState s = State();
    core::RegisterVeh(s, slot, handle, driverHandle, dismountNearPlayer, extraA, extraB);
}

FK_EXPORT void FK_CDECL SpawnerRegisterCrew(int slot, int handle, int extra) {
    core::SpawnerState s = State();
    core::RegisterCrew(s, slot, handle, extra);
}

FK_EXPORT void FK_CDECL SpawnerSetSlotBlip(int slot, int blip) {
    core::SpawnerState s = State();
    core::SetSlotBlip(s, slot, blip);
}

FK_EXPORT int FK_CDECL SpawnerHasPendingForGroup(int group) { return core::HasPendingForGroup(State(), group); }

FK_EXPORT int FK_CDECL SpawnerGetStatus() { return core::GetStatus(State()); }

FK_EXPORT void FK_CDECL SpawnerSetTurretTransform(int pedHandle, int vehHandle, const float* buf) {
    core::SpawnerState s = State();
    core::SetTurretTransform(s, HostWorld(), Now(), pedHandle, vehHandle, Buffer(buf));
}

FK_EXPORT void FK_CDECL SpawnerSetTurretPreview(int pedHandle, int vehHandle, float x, float y, float z, float rotZ) {
    const float buf[6] = {x, y, z, 0.0f, 0.0f, rotZ};
    core::SpawnerState s = State();
    core::SetTurretTransform(s, HostWorld(), Now(), pedHandle, vehHandle, buf);
}

// Polls and pops.

FK_EXPORT int FK_CDECL SpawnerPollSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollSpawn(s, HostWorld(), Now(), Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPollVehSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehSpawn(s, HostWorld(), Now(), Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPollCrewSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollCrewSpawn(s, HostWorld(), Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPollDead(std::int32_t* handle, std::int32_t* blip) {
    core::SpawnerState s = State();
    return core::PollDead(s, Buffer(handle), Buffer(blip));
}

FK_EXPORT int FK_CDECL SpawnerPollAlert(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollAlert(s, Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPollVehDismount(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehDismount(s, Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPollTurretDetach(std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PollTurretDetach(s, Buffer(handle));
}

FK_EXPORT int FK_CDECL SpawnerPollCleanup(std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PollCleanup(s, HostWorld(), Now(), Buffer(handle));
}

FK_EXPORT int FK_CDECL SpawnerPollVehWreckCleanup(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehWreckCleanup(s, HostWorld(), Now(), Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPopNextCleanup(std::int32_t* handle, std::int32_t* blip) {
    core::SpawnerState s = State();
    return core::PopNextCleanup(s, Buffer(handle), Buffer(blip));
}

FK_EXPORT int FK_CDECL SpawnerPopNextVehCleanup(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PopNextVehCleanup(s, Buffer(out));
}

FK_EXPORT int FK_CDECL SpawnerPopNeedBlipForGroup(int group, std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PopNeedBlipForGroup(s, group, Buffer(handle));
}
