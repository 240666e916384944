// Burning corpses on the host: fires, smoke, scorch marks, the char render callback on the
// corpse's mesh and writes to the body; the timeline itself is core::BurnTables.
#include "common/host/effects.h"
#include "common/host/fire.h"
#include "common/host/ground.h"
#include "common/host/memory.h"
#include "common/host/skeleton.h"
#include "common/probes.h"
#include "corpses/host_view.h"
#include "corpses/host_view/probing.h"
#include "corpses/state.h"

namespace mod_rored {

namespace {

namespace sk = host::skeleton;

constexpr std::uint32_t kAtomicBytes = 80;
// Ends four bytes past the start of the material count, so one access test covers that field as
// well.
constexpr std::uint32_t kGeometryBytes = sk::kGeometryMaterialCount + 4;
constexpr std::uint32_t kMaterialBytes = sk::kMaterialColor + 4;
constexpr int kMaxCharredMaterials = 32;
constexpr float kUncharredBelow = 0.01f;
constexpr float kScorchLift = 0.12f;
constexpr int kShadowTypeScorch = 2;
constexpr int kScorchShade = 10;
constexpr char kSmokeEffect[] = "gunsmoke";

void* __cdecl BurnCharAtomicRenderCB(void* atomic);

void* HookedCallback() { return reinterpret_cast<void*>(&BurnCharAtomicRenderCB); }

// The ped's first mesh when it can carry a render callback, else null.
void* FirstMesh(void* ped) {
    if (!IsValidPed(ped)) return nullptr;
    void* clump = ReadableClump(ped);
    if (!clump) return nullptr;
    void* atomic = sk::FirstAtomic(clump);
    // Write access is asked for because attaching replaces the callback pointer inside the mesh.
    if (!fk::IsPlausiblePtr(atomic) || !Writable(atomic, kAtomicBytes)) return nullptr;
    return atomic;
}

// Carries out the burn timeline's requests on the host. It holds no state of its own: the mesh and
// the callback it replaced are kept in the corpse's slot, where the render callback finds them.
class HostBurn final : public core::BurnHost {
public:
    bool IsPedValid(void* ped) override { return IsValidPed(ped); }
    bool ReadFrame(void* ped, core::BodyFrame& out) override { return ReadEntityTransform(ped, out); }
    bool QueryGround(core::Vec3 at, float& height) override {
        bool found = false;
        // The height is written even when no ground is found, so the return value decides whether
        // it counts.
        height = host::ground::GroundHeightBelow(at.x, at.y, at.z, found);
        return found;
    }
    // The old callback goes into the slot before the new one is set. A mesh that already has our
    // callback is left alone: storing that as the original would make the callback call itself
    // without end.
    void AttachCharHook(core::BurnSlot& slot) override {
        void* atomic = FirstMesh(slot.ped);
        if (!atomic) return;
        sk::AtomicRenderCallback& callback = sk::RenderCallback(atomic);
        if (!callback || reinterpret_cast<void*>(callback) == HookedCallback()) return;
        slot.hookedAtomic = atomic;
        slot.origRenderCB = reinterpret_cast<void*>(callback);
        callback = &BurnCharAtomicRenderCB;
    }
    // Puts the old callback back only if the ped still has the mesh that was hooked and that mesh
    // still has our callback; a different one set since then stays.
    void DetachCharHook(core::BurnSlot& slot) override {
        void* atomic = FirstMesh(slot.ped);
        if (!atomic || atomic != slot.hookedAtomic) return;
        sk::AtomicRenderCallback& callback = sk::RenderCallback(atomic);
        if (reinterpret_cast<void*>(callback) != HookedCallback()) return;
        callback = reinterpret_cast<sk::AtomicRenderCallback>(slot.origRenderCB);
    }
    int StartFire(core::Vec3 at) override { return host::fire::StartFireAt({at.x, at.y, at.z}); }
    void RemoveFire(int index) override { host::fire::RemoveFire(index); }
    void SmokePuff(core::Vec3 at) override {
        if (void* effect = host::effects::CreateParticleEffect(kSmokeEffect, {at.x, at.y, at.z})) {
            host::effects::PlayAndKillEffect(effect);
        }
    }
    void ScorchMark(std::uint32_t shadowId, core::Vec3 at, float size, int intensity) override {
        host::RwTexture* texture = host::effects::ScorchTexture();
        if (!texture) return;
        // Raised a little above the given point: z 10.0 is drawn at 10.12.
        const host::RwV3d position{at.x, at.y, at.z + kScorchLift};
        host::effects::StoreStaticShadow()(shadowId, kShadowTypeScorch, texture, &position, size, 0.0f, 0.0f, -size,
                                           intensity, kScorchShade, kScorchShade, kScorchShade, 3.0f, 1.0f, 45.0f, 0,
                                           0.0f);
    }
    // Locks the body again on each call, then moves it with the axes saved in the slot, so its
    // orientation holds while the position changes.
    void SinkBody(const core::BurnSlot& slot, core::Vec3 at) override {
        ApplyTrunkPhysicsLock(slot.ped, true);
        WritePedTransformLocked(slot.ped, {at, slot.right, slot.fwd, slot.up}, false);
    }
    void HideBody(const core::BurnSlot& slot, core::Vec3 at) override {
        ApplyTrunkPhysicsLock(slot.ped, true);
        SetVisible(slot.ped, false);
        WritePedTransformLocked(slot.ped, {at, slot.right, slot.fwd, slot.up}, false);
    }
};

HostBurn g_burnHost;

struct SavedColor {
    std::uint8_t* material;
    std::uint32_t color;
};

// Draws a charred corpse by changing material colours just for the call to the original callback,
// then writing the saved colours and flags back. RenderWare lets several atomics share geometry
// and materials, so a change left in place could show on other meshes as well.
void* __cdecl BurnCharAtomicRenderCB(void* atomic) {
    const CachedProbes probes(ProbeScope::kRender, !g_postWorldHook.installed);
    const core::BurnSlot* slot = g_burns.SlotOfAtomic(atomic);
    if (!slot) return atomic;
    const auto original = reinterpret_cast<sk::AtomicRenderCallback>(slot->origRenderCB);
    void* geometry = sk::AtomicGeometry(atomic);
    if (reinterpret_cast<std::uintptr_t>(geometry) <= 0xFFFF || slot->charLevel <= kUncharredBelow ||
        !Writable(geometry, kGeometryBytes)) {
        return original(atomic);
    }
    std::uint32_t& flags = host::Field<std::uint32_t>(geometry, sk::kGeometryFlags);
    const std::uint32_t savedFlags = flags;
    // RenderWare applies material colours only with this flag set; without it the charring would
    // not show.
    flags |= sk::kGeometryModulateMaterialColor;

    SavedColor saved[kMaxCharredMaterials];
    int savedCount = 0;
    auto* const* materials = host::Field<std::uint8_t**>(geometry, sk::kGeometryMaterials);
    const int count = host::Field<std::int32_t>(geometry, sk::kGeometryMaterialCount);
    // Bounded by the saved array: of 40 materials the first 32 are charred and the other 8 keep
    // their colours. A count of zero or less skips the loop.
    const int charred = count < kMaxCharredMaterials ? count : kMaxCharredMaterials;
    if (reinterpret_cast<std::uintptr_t>(materials) > 0xFFFF && charred > 0 &&
        Readable(materials, static_cast<std::uint32_t>(charred) * sizeof(void*))) {
        for (int i = 0; i < charred; ++i) {
            std::uint8_t* material = materials[i];
            if (reinterpret_cast<std::uintptr_t>(material) <= 0xFFFF || !Writable(material, kMaterialBytes)) {
                continue;
            }
            std::uint32_t& color = host::Field<std::uint32_t>(material, sk::kMaterialColor);
            // Saved first, because color is a reference into the material that the next line
            // changes. savedCount runs apart from i, since skipped materials leave no entry.
            saved[savedCount++] = {material, color};
            core::CharMaterialColor(reinterpret_cast<std::uint8_t*>(&color), slot->charLevel);
        }
    }
    void* result = original(atomic);
    for (int i = 0; i < savedCount; ++i) host::Field<std::uint32_t>(saved[i].material, sk::kMaterialColor) = saved[i].color;
    flags = savedFlags;
    return result;
}

}  // namespace

core::BurnHost& HostBurns() { return g_burnHost; }

}  // namespace mod_rored
