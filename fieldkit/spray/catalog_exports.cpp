// Script exports of the tag image catalog.
#include "common/export.h"
#include "common/probes.h"
#include "spray/spray_state.h"
#include "spray/tag_textures.h"

namespace mod_spray {

namespace {
// Room for one character and the terminating zero.
constexpr int kMinNameBuffer = 2;
constexpr std::uint32_t kMinNameBytes = 2;
}  // namespace

FK_EXPORT int FK_CDECL SprayInit() {
    fk::frame::ModuleLock lock(g_module);
    // A result of 0 therefore means either an empty catalog or that the lock was not obtained.
    if (!lock) return 0;
    // The Locked functions rely on the caller holding the module lock, which lasts until this
    // export returns.
    EnsureCatalogLocked();
    return g_catalog.totalCount;
}

FK_EXPORT int FK_CDECL SprayRescanFolder() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    // Scans on each call, where the other exports just ensure that the catalog exists.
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
    // The size test comes first: a size of -1 would turn into 4294967295 in the cast.
    if (size < kMinNameBuffer || !fk::IsValidWritePtr(buf, static_cast<std::uint32_t>(size))) return 0;
    return core::CopyImageName(g_catalog, index, buf, size) ? 1 : 0;
}

FK_EXPORT int FK_CDECL SprayFindImageByName(const char* name) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    EnsureCatalogLocked();
    // The probe must precede the read of name[0]; an empty name gives 0 without a search.
    if (!fk::IsValidReadPtr(name, kMinNameBytes) || !name[0]) return 0;
    return core::FindImageByName(g_catalog, name);
}

}  // namespace mod_spray
