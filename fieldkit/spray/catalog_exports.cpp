// Script exports of the tag image catalog.
#include "common/probes.h"
#include "frame/export.h"
#include "spray/spray_state.h"
#include "spray/tag_textures.h"

namespace mod_spray {

namespace {
constexpr int kMinNameBuffer = 2;
constexpr std::uint32_t kMinNameBytes = 2;
}  // namespace

FK_EXPORT int FK_CDECL SprayInit() {
    if (!g_lockInit) return 0;
    LockGuard guard;
    EnsureCatalogLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayRescanFolder() {
    if (!g_lockInit) return 0;
    LockGuard guard;
    ScanCustomSpraysLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayGetCustomCount() {
    if (!g_lockInit) return 0;
    LockGuard guard;
    EnsureCatalogLocked();
    return g_catalog.customCount;
}

FK_EXPORT int FK_CDECL SprayGetImageCount() {
    if (!g_lockInit) return 0;
    LockGuard guard;
    EnsureCatalogLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayGetImageName(int index, char* buf, int size) {
    if (!g_lockInit) return 0;
    LockGuard guard;
    EnsureCatalogLocked();
    if (size < kMinNameBuffer || !fk::IsValidWritePtr(buf, static_cast<std::uint32_t>(size))) return 0;
    return core::CopyImageName(g_catalog, index, buf, size) ? 1 : 0;
}

FK_EXPORT int FK_CDECL SprayFindImageByName(const char* name) {
    if (!g_lockInit) return 0;
    LockGuard guard;
    EnsureCatalogLocked();
    if (!fk::IsValidReadPtr(name, kMinNameBytes) || !name[0]) return 0;
    return core::FindImageByName(g_catalog, name);
}

}  // namespace mod_spray
