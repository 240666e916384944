// Script exports of the spray tags: the tag image catalog, and the spots: placing, progress,
// removal, counts, the spraying test, the wall ray cast and the placement preview.
#include "common/export.h"
#include "common/host/camera.h"
#include "common/host/clock.h"
#include "common/host/pools.h"
#include "common/probes.h"
#include "spray/core/spraying.h"
#include "spray/host_view.h"
#include "spray/host_view/tag_textures.h"
#include "spray/state.h"

namespace mod_spray {

namespace {

// Six floats, 24 bytes: the wall point, then its normal.
constexpr std::uint32_t kHitBytes = 6 * sizeof(float);
constexpr float kUnderlayFactor = 1.05f;
constexpr float kCastStartHeight = 0.45f;
// With a cast distance of 10, the second ray, from the ped, is 7 long.
constexpr float kPedCastShare = 0.7f;
// Room for one character and the closing zero.
constexpr int kMinNameBuffer = 2;
// A name that does not end within this many bytes matches no catalog entry (names are cut to 63
// characters): it is not read further.
constexpr std::uint32_t kMaxNameBytes = 64;

bool IsReadableHit(const float* hit) { return fk::IsValidReadPtr(hit, kHitBytes); }

// Places a spot and returns 1, or 0 when anything is refused. Arguments are checked before the
// lock is taken; the catalog must be ready before the image number is resolved, because
// ResolveImageIndex needs its total count. The pictures are requested under the same lock, so the
// spot's first draw need not start their loading.
int AddSpot(int spot, int image, float width, int underlay, float height, int flag, const float* hit) {
    if (!g_module.Started() || !core::IsValidSpotNumber(spot) || !IsReadableHit(hit)) return 0;
    const core::WallHit wall = core::WallHitFromFloats(hit);
    if (!core::IsFinite(wall.point)) return 0;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    const core::Placement placement{core::ResolveImageIndex(g_catalog.totalCount, image), width, height, underlay,
                                    flag, wall};
    if (!core::PlaceSpot(g_records, spot, placement)) return 0;
    // The preload goes by what the record now holds, not by the arguments.
    const core::SpraySpot& placed = g_records.spots[spot];
    PreloadRecordTexturesLocked(placed.imageIdx, placed.underlay);
    return 1;
}

// Shows or hides the placement preview. With `show` 0 the hit is not looked at, so a script may
// pass null to hide; an unreadable hit hides the preview as well instead of leaving the last one
// standing.
void SetPreview(int show, int image, float width, int underlay, float height, const float* hit) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    if (!show || !IsReadableHit(hit)) {
        core::HidePreview(g_records);
        return;
    }
    EnsureCatalogLocked();
    const core::Placement placement{core::ResolveImageIndex(g_catalog.totalCount, image), width, height, underlay, 0,
                                    core::WallHitFromFloats(hit)};
    core::PlacePreview(g_records, placement);
    // PlacePreview hands back no result here, so `used` tells whether there is a preview to load
    // pictures for.
    if (g_records.preview.used) PreloadRecordTexturesLocked(g_records.preview.imageIdx, g_records.preview.underlay);
}

}  // namespace

FK_EXPORT int FK_CDECL SprayAddSpotEx(int spot, int image, float width, int underlay, float height, int flag,
                                      const float* hit) {
    return AddSpot(spot, image, width, underlay, height, flag, hit);
}

// One size serves for both dimensions, the height being 5 percent larger: size 2 gives width 2 and
// height 2.1.
FK_EXPORT int FK_CDECL SprayAddSpot(int spot, int image, float size, int underlay, int flag, const float* hit) {
    return AddSpot(spot, image, size, underlay, size * kUnderlayFactor, flag, hit);
}

FK_EXPORT void FK_CDECL SprayRemoveSpot(int spot) {
    if (!core::IsValidSpotNumber(spot)) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::RemoveSpot(g_records, spot);
}

FK_EXPORT void FK_CDECL SprayClearAll() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    // Records go before textures, both under one lock, so no drawing under that lock can come
    // between and ask for a texture again.
    core::ClearAllRecords(g_records);
    // Nothing is left to draw: the tag textures go too and are loaded again on the next use.
    ReleaseTagTexturesLocked();
}

FK_EXPORT void FK_CDECL SpraySetSpotProgress(int spot, float progress) {
    if (!core::IsValidSpotNumber(spot)) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::SetSpotProgress(g_records, spot, progress, host::clock::GameTimeMs());
}

// A result of 0 can also mean an invalid spot number or a refused lock.
FK_EXPORT int FK_CDECL SprayGetSpotProgress(int spot) {
    if (!core::IsValidSpotNumber(spot)) return 0;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return core::SpotProgressThousandths(g_records, spot);
}

FK_EXPORT int FK_CDECL SprayGetSpotCount() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return core::UsedSpotCount(g_records);
}

FK_EXPORT int FK_CDECL SprayGetCompletedCount() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return core::CompletedSpotCount(g_records);
}

// The ped must be accepted first, because ReadEntityPosAndFwd reads its fields directly. Ped and
// camera are read before the lock, which then covers just the look at the spot record.
FK_EXPORT int FK_CDECL SprayCheckPlayerSpraying(void* ped, int spot, float reach) {
    if (!g_module.Started() || !core::IsValidSpotNumber(spot) || !host::pools::IsLivePedSlot(ped)) return 0;
    host::RwV3d pos{}, fwd{};
    ReadEntityPosAndFwd(ped, pos, fwd);
    const host::RwV3d cameraDir = host::camera::Forward();
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return core::IsSprayingSpot(g_records.spots[spot], pos, fwd, cameraDir, reach) ? 1 : 0;
}

// Looks for a wall along the camera's view first. If that misses and the ped is accepted, a
// shorter ray starts 0.45 above the ped's position and follows its facing. `out` is written on a
// hit and left alone otherwise. No lock is taken, since neither records nor catalog are used.
FK_EXPORT int FK_CDECL SprayRaycastWall(void* ped, float maxDist, float* out) {
    if (!g_module.Started() || !fk::IsValidWritePtr(out, kHitBytes)) return 0;
    const float dist = core::ClampCastDistance(maxDist);
    const host::RwV3d start = host::camera::Position();
    const host::RwV3d dir = core::NormalisedOrUp(host::camera::Forward(), core::kMinNormalLength);
    const bool pedAccepted = host::pools::IsLivePedSlot(ped);
    host::RwV3d hitPos{}, hitNormal{};
    bool hit = CastWallLine(start, start + dir * dist, ped, &hitPos, &hitNormal);
    if (!hit && pedAccepted) {
        host::RwV3d pos{}, fwd{};
        ReadEntityPosAndFwd(ped, pos, fwd);
        const host::RwV3d from{pos.x, pos.y, pos.z + kCastStartHeight};
        hit = CastWallLine(from, from + fwd * (kPedCastShare * dist), ped, &hitPos, &hitNormal);
    }
    if (!hit) return 0;
    const host::RwV3d n = core::NormalisedOrUp(hitNormal, core::kMinNormalLength);
    // The same layout that SprayAddSpot and SpraySetPreview take as `hit`, so a script can pass
    // the buffer straight on.
    const float values[6] = {hitPos.x, hitPos.y, hitPos.z, n.x, n.y, n.z};
    for (int i = 0; i < 6; ++i) out[i] = values[i];
    return 1;
}

FK_EXPORT void FK_CDECL SpraySetPreviewEx(int show, int image, float width, int underlay, float height,
                                          const float* hit) {
    SetPreview(show, image, width, underlay, height, hit);
}

FK_EXPORT void FK_CDECL SpraySetPreview(int show, int image, float size, int underlay, const float* hit) {
    SetPreview(show, image, size, underlay, size * kUnderlayFactor, hit);
}

FK_EXPORT int FK_CDECL SprayInit() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    // The total counts the built-in tags along with the picture files.
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayRescanFolder() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    // Scans on each call, where the other catalog exports go through EnsureCatalogLocked.
    ScanCustomSpraysLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayGetCustomCount() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    return g_catalog.customCount;
}

FK_EXPORT int FK_CDECL SprayGetImageCount() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayGetImageName(int index, char* buf, int size) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    // The size test has to come first: a negative size turned unsigned would ask for a huge
    // writable range.
    if (size < kMinNameBuffer || !fk::IsValidWritePtr(buf, static_cast<std::uint32_t>(size))) return 0;
    return core::CopyImageName(g_catalog, index, buf, size) ? 1 : 0;
}

// Returns 0 for an unreadable or empty name, a refused lock and a name without a match, which a
// script cannot tell from a match at index 0.
FK_EXPORT int FK_CDECL SprayFindImageByName(const char* name) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    if (!fk::IsReadableString(name, kMaxNameBytes) || !name[0]) return 0;
    return core::FindImageByName(g_catalog, name);
}

}  // namespace mod_spray
