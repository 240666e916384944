// Script exports of the spawner. Buffers come from the script: one that is not readable (or
// writable) for all its cells counts as no buffer at all. Positions and headings that are not
// finite would come back to the script as places to create things: such a slot or player
// position is not taken.
#include <cstring>
#include <initializer_list>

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

// Cells of the script buffers (32 bits each).
constexpr std::uint32_t kVehSlotCells = 7;
constexpr std::uint32_t kCrewSlotCells = 10;
constexpr std::uint32_t kTurretCells = 6;
constexpr std::uint32_t kSpawnCells = 14;
constexpr std::uint32_t kVehSpawnCells = 9;
constexpr std::uint32_t kCrewSpawnCells = 11;
constexpr std::uint32_t kAlertCells = 2;
constexpr std::uint32_t kDismountCells = 3;
constexpr std::uint32_t kWreckCells = 3;
constexpr std::uint32_t kVehCleanupCells = 5;
constexpr std::uint32_t kOneCell = 1;

// The cell count is a template argument, so each export states its buffer size at the call:
// Input<kCrewSlotCells> probes 10 * 4 = 40 bytes. A core function that read more cells than its
// constant says would go past the probed range, so the two must change together.
template <std::uint32_t Cells, class T>
const T* Input(const T* p) {
    return fk::IsValidReadPtr(p, Cells * sizeof(T)) ? p : nullptr;
}

// Writable counterpart of Input, for 32-bit integer cells. A refused buffer does not end the
// export: null goes on to the core function, which decides what a poll without a buffer does.
template <std::uint32_t Cells>
std::int32_t* Output(std::int32_t* p) {
    return fk::IsValidWritePtr(p, Cells * sizeof(std::int32_t)) ? p : nullptr;
}

// Stops at the first value that is not finite; an empty list passes.
bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!fk::IsFiniteHostFloat(v)) return false;
    return true;
}

// Copies the bits instead of converting the number: a cell holding 0x3F800000 gives 1.0f, not
// 1065353216.0f. It checks nothing itself, so the buffer must have passed Input first.
float CellAsFloat(const std::int32_t* buf, int cell) {
    float v;
    std::memcpy(&v, buf + cell, sizeof v);
    return v;
}

// A vehicle slot buffer whose position and heading (cells 0..3) are finite, else null.
const std::int32_t* VehSlotInput(const std::int32_t* buf) {
    // The probe has to come before the finite test, because that test already reads cells 0..3.
    buf = Input<kVehSlotCells>(buf);
    if (!buf) return nullptr;
    const bool finite = AllFinite({CellAsFloat(buf, 0), CellAsFloat(buf, 1), CellAsFloat(buf, 2), CellAsFloat(buf, 3)});
    return finite ? buf : nullptr;
}

// A crew slot buffer whose offset (cells 2..4) is finite, else null.
const std::int32_t* CrewSlotInput(const std::int32_t* buf) {
    buf = Input<kCrewSlotCells>(buf);
    if (!buf) return nullptr;
    // On success the script's own pointer is returned, not a copy of the cells.
    return AllFinite({CellAsFloat(buf, 2), CellAsFloat(buf, 3), CellAsFloat(buf, 4)}) ? buf : nullptr;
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
    // Leaves before the core is called, so the last good position and its stamp stay in force.
    if (!AllFinite({x, y, z})) return;
    core::SpawnerState s = State();
    core::UpdatePlayer(s, Now(), x, y, z, stamp);
}

FK_EXPORT int FK_CDECL SpawnerAddSlot(float x, float y, float z, float heading, int model, int paramA, int health,
                                      int paramB, int alertClass, int alertMode, int paramC, int paramD, int group) {
    core::SpawnerState s = State();
    // The state is fetched before this test because a refusal adds nothing and answers with the
    // present actor count.
    if (!AllFinite({x, y, z, heading})) return s.spw.actorCount;
    // The values go in by position, not by name, so their order must match the core's slot type.
    // Two swapped integers would still compile.
    return core::AddActorSlot(
        s, {x, y, z, heading, model, paramA, health, paramB, alertClass, alertMode, paramC, paramD, group});
}

FK_EXPORT int FK_CDECL SpawnerAddVehSlotBuf(const std::int32_t* buf) {
    core::SpawnerState s = State();
    // An unreadable buffer and a non-finite position both arrive as null, so the return value for
    // a refusal is the core's choice.
    return core::AddVehSlot(s, VehSlotInput(buf));
}

FK_EXPORT int FK_CDECL SpawnerAddCrewSlotBuf(const std::int32_t* buf) {
    core::SpawnerState s = State();
    return core::AddCrewSlot(s, CrewSlotInput(buf));
}

FK_EXPORT void FK_CDECL SpawnerRegisterPed(int slot, int handle, int blip) {
    core::SpawnerState s = State();
    // Of the three register calls this is the one that passes the game time along.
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
    // SetTurretTransform takes the state by non-const reference, which cannot bind to the
    // temporary that State() returns, hence the named local.
    core::SpawnerState s = State();
    // Six floats, 24 bytes. Finite values are not tested here because the core call refuses the
    // others itself.
    core::SetTurretTransform(s, HostWorld(), Now(), pedHandle, vehHandle, Input<kTurretCells>(buf));
}

FK_EXPORT void FK_CDECL SpawnerSetTurretPreview(int pedHandle, int vehHandle, float x, float y, float z, float rotZ) {
    // The script gives one angle, which lands in cell 5 (rotation about z, in degrees); the x and
    // y rotations in cells 3 and 4 are zero. A local array needs no probe. The core call is the
    // same as in SpawnerSetTurretTransform, so this transform too is stored when configured and
    // previewed otherwise.
    const float buf[6] = {x, y, z, 0.0f, 0.0f, rotZ};
    core::SpawnerState s = State();
    core::SetTurretTransform(s, HostWorld(), Now(), pedHandle, vehHandle, buf);
}

// Polls and pops.

FK_EXPORT int FK_CDECL SpawnerPollSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollSpawn(s, HostWorld(), Now(), Output<kSpawnCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPollVehSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehSpawn(s, HostWorld(), Now(), Output<kVehSpawnCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPollCrewSpawn(std::int32_t* out) {
    core::SpawnerState s = State();
    // Crew spawns are polled without the game time, unlike the ped and vehicle polls above.
    return core::PollCrewSpawn(s, HostWorld(), Output<kCrewSpawnCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPollDead(std::int32_t* handle, std::int32_t* blip) {
    core::SpawnerState s = State();
    // The two pointers are probed separately, so the core can receive one of them as null and the
    // other as usable.
    return core::PollDead(s, Output<kOneCell>(handle), Output<kOneCell>(blip));
}

FK_EXPORT int FK_CDECL SpawnerPollAlert(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollAlert(s, Output<kAlertCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPollVehDismount(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehDismount(s, Output<kDismountCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPollTurretDetach(std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PollTurretDetach(s, Output<kOneCell>(handle));
}

FK_EXPORT int FK_CDECL SpawnerPollCleanup(std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PollCleanup(s, HostWorld(), Now(), Output<kOneCell>(handle));
}

FK_EXPORT int FK_CDECL SpawnerPollVehWreckCleanup(std::int32_t* out) {
    core::SpawnerState s = State();
    return core::PollVehWreckCleanup(s, HostWorld(), Now(), Output<kWreckCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPopNextCleanup(std::int32_t* handle, std::int32_t* blip) {
    core::SpawnerState s = State();
    // This pop and the two below pass neither world nor clock, unlike SpawnerPollCleanup, so the
    // core is handed just the spawner's state to choose from.
    return core::PopNextCleanup(s, Output<kOneCell>(handle), Output<kOneCell>(blip));
}

FK_EXPORT int FK_CDECL SpawnerPopNextVehCleanup(std::int32_t* out) {
    core::SpawnerState s = State();
    // Needs 5 writable cells (20 bytes), where SpawnerPollVehWreckCleanup needs 3 (12 bytes); a
    // script sharing one buffer between them must size it for this call.
    return core::PopNextVehCleanup(s, Output<kVehCleanupCells>(out));
}

FK_EXPORT int FK_CDECL SpawnerPopNeedBlipForGroup(int group, std::int32_t* handle) {
    core::SpawnerState s = State();
    return core::PopNeedBlipForGroup(s, group, Output<kOneCell>(handle));
}
