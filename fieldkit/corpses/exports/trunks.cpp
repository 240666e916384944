// Script exports of trunk storage and the inventory text.
#include "common/export.h"
#include "common/host/types.h"
#include "common/keys.h"
#include "common/probes.h"
#include "corpses/hooks/step.h"
#include "corpses/host_view.h"

using namespace mod_rored;

namespace {

// Step length passed to StepRoredNative right after a body is added, where no frame time is at
// hand.
constexpr float kTrunkOnlyStep = 0.016f;

// Copies a script name into `out`: its first 31 characters when it is readable as a whole (a
// terminator within 32 bytes, or 31 readable characters), else nothing.
void CopyProbedName(const char* name, char (&out)[core::kNameSize]) {
    // Set first, so an unreadable name leaves an empty string, for which Add makes up one such as
    // "Skin 12 (#7)".
    out[0] = '\0';
    constexpr auto kLongest = static_cast<std::uint32_t>(core::kNameSize - 1);
    // Either probe is enough, because the loop below stops at a terminator and reads at most 31
    // bytes.
    if (!fk::IsReadableString(name, core::kNameSize) && !fk::IsValidReadPtr(name, kLongest)) return;
    int n = 0;
    while (n < static_cast<int>(kLongest) && name[n] != '\0') {
        out[n] = name[n];
        ++n;
    }
    out[n] = '\0';
}

// The high bit says the key is down now; the low bit, a press since an earlier call, is ignored.
bool KeyPressed(int virtualKey, void*) { return (fk::SafeGetAsyncKeyState(virtualKey) & 0x8000) != 0; }
const core::KeyReader kKeyboard{&KeyPressed, nullptr};

}  // namespace

FK_EXPORT int FK_CDECL RoredIsOpenBed(void* vehicle) {
    if (!g_module.Started()) return 0;
    return core::IsOpenBedClass(ClassifyVehicle(vehicle)) ? 1 : 0;
}

FK_EXPORT int FK_CDECL RoredGetCarCapacity(void* vehicle) {
    if (!g_module.Started()) return 0;
    return ComputeCarCapacity(vehicle).capacity;
}

// Returns 1 only when the point was written; on each failure out keeps its old content.
FK_EXPORT int FK_CDECL RoredGetRearPoint(void* vehicle, host::RwV3d* out) {
    if (!g_module.Started() || !out || !fk::IsValidWritePtr(out, sizeof *out)) return 0;
    if (ClassifyVehicle(vehicle) == core::kCargoNone) return 0;
    core::BodyFrame v;
    if (!ReadEntityTransform(vehicle, v)) return 0;
    core::Bounds bounds;
    GetVehicleBounds(vehicle, bounds);
    const core::Vec3 p = core::RearPoint(v.pos, v.fwd, v.up, bounds);
    *out = {p.x, p.y, p.z};
    return 1;
}

FK_EXPORT int FK_CDECL RoredGetTrunkCount(int trunkId) {
    if (!g_module.Started()) return 0;
    return g_trunks.Count(trunkId);
}

FK_EXPORT int FK_CDECL RoredAddTrunkCorpse(int trunkId, void* vehicle, int actorId, void* corpse, int skin,
                                           const char* name) {
    // Refusal is -1 and not 0, because 0 is a valid slot.
    if (!g_module.Started() || !core::IsTrunkId(trunkId) || actorId <= 0) return core::kRefused;
    if (!IsValidVehicle(vehicle) || !IsValidPed(corpse)) return core::kRefused;
    const core::CargoLayout cargo = ComputeCarCapacity(vehicle);
    if (cargo.capacity <= 0) return core::kRefused;

    char safeName[core::kNameSize];
    CopyProbedName(name, safeName);
    const auto added = g_trunks.Add(trunkId, vehicle, actorId, corpse, skin, safeName, cargo);
    if (added.result == core::kRefused) return core::kRefused;
    // The actor's record no longer points at the displaced corpse, so its release has to happen
    // here, from the pointer Add handed back.
    if (added.replacedCorpse) ReleaseCorpseLocked(added.replacedCorpse);
    ApplyTrunkPhysicsLock(corpse, true);
    // Only a new record runs a step at once; a re-pointed one is left to a later pass, which
    // relinks it because its last position was dropped.
    if (added.appended) StepRoredNative(kTrunkOnlyStep, true);
    return added.result;
}

FK_EXPORT void FK_CDECL RoredRemoveTrunkCorpse(int trunkId, int actorId) {
    if (!g_module.Started()) return;
    // FindActor also returns -1 for an invalid trunk id, so the direct access to trunks below
    // stays in range.
    const int index = g_trunks.FindActor(trunkId, actorId);
    if (index < 0) return;
    // Must precede RemoveAt, which closes the gap: afterwards the same index holds the next record
    // or a zeroed one.
    ReleaseCorpseLocked(g_trunks.trunks[trunkId].records[index].corpse);
    g_trunks.RemoveAt(trunkId, index);
}

// The result is a trunk id, or 0 when no trunk holds the actor, and not a vehicle pointer.
FK_EXPORT int FK_CDECL RoredGetActorTrunkVeh(int actorId) {
    if (!g_module.Started()) return 0;
    return g_trunks.TrunkOfActor(actorId);
}

// Gives the actor appended last among those still stored, since removals keep the order;
// re-pointing a record does not move it to the end.
FK_EXPORT int FK_CDECL RoredGetTrunkLastActor(int trunkId) {
    if (!g_module.Started()) return 0;
    return g_trunks.LastActor(trunkId);
}

// An index past either end yields the nearest record's actor, so 0 means an empty or invalid
// trunk, or a module not started, and does not mark the end of the list.
FK_EXPORT int FK_CDECL RoredGetTrunkActorAt(int trunkId, int index) {
    if (!g_module.Started()) return 0;
    return g_trunks.ActorAt(trunkId, index);
}

FK_EXPORT void FK_CDECL RoredRenameTrunkCorpse(int trunkId, int index) {
    if (!g_module.Started()) return;
    core::StartOrCancelRename(g_rename, g_trunks, trunkId, index, kKeyboard);
}

FK_EXPORT int FK_CDECL RoredFormatTrunkInventoryEx(int trunkId, void* vehicle, int selected, char* buf, int size) {
    if (!g_module.Started() || !buf || size < core::kMinInventoryBuffer) return 0;
    // The full size given has to be writable, however short the text turns out; otherwise the
    // buffer is left alone and 0 returned.
    if (!fk::IsValidWritePtr(buf, static_cast<std::uint32_t>(size))) return 0;
    // Capacity comes from the vehicle passed in and the records from trunkId; nothing here checks
    // that the two belong together.
    const int capacity = ComputeCarCapacity(vehicle).capacity;
    return core::FormatTrunkInventory(g_trunks, g_rename, trunkId, capacity, selected, buf, size, kKeyboard);
}

// Same text with the selection fixed at 0, under the same buffer rules.
FK_EXPORT int FK_CDECL RoredFormatTrunkInventory(int trunkId, void* vehicle, char* buf, int size) {
    return RoredFormatTrunkInventoryEx(trunkId, vehicle, 0, buf, size);
}
