/*
 * Fills the tag catalog from PNG files on disk and turns its entries into host textures on demand.
 * A request looks in the shared cache first; a miss gives up one cache entry, then either paints a
 * procedural tag or decodes a file, and both routes end in the same BGRA upload. Cached textures
 * are keyed by catalog index, so a rescan has to drop them before it rebuilds the catalog.
 */
#include "spray/host_view/tag_textures.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <new>

#include "pictures/gdiplus_loader.h"
#include "pictures/rw_upload.h"
#include "spray/core/tag_pixels.h"
#include "spray/state.h"

namespace mod_spray {

namespace {

// Relative to the current directory and tried in order: the scan ends at the first folder that
// yields a custom image, so the two are not merged.
const char* const kSprayFolders[] = {"modloader\\KIRO(Stable)\\Main\\Custom Sprays", "Custom Sprays"};

// Gives null instead of throwing when memory runs out, so callers must test the result.
std::unique_ptr<std::uint8_t[]> Allocate(std::size_t bytes) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]);
}

void ScanFolder(const char* folder) {
    char pattern[core::kPathSize];
    const int length = std::snprintf(pattern, sizeof pattern, "%s\\*.png", folder);
    // snprintf returns the length it wanted to write, so a value of the buffer size or more means
    // a cut pattern; the folder is then skipped.
    if (length <= 0 || length >= int(sizeof pattern)) return;
    WIN32_FIND_DATAA found;
    HANDLE handle = FindFirstFileA(pattern, &found);
    if (handle == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // Leaves by break rather than return so that FindClose still runs.
        if (g_catalog.customCount >= core::kMaxCustomImages) break;
        core::AddCatalogFile(g_catalog, folder, found.cFileName);
    } while (FindNextFileA(handle, &found));
    FindClose(handle);
}

struct DecodedTag {
    host::RwTexture* texture;
    float aspect;
};

// Row callback for DecodePictureRows; `context` is the DecodedTag on LoadPngToRwTexture's stack.
bool UploadResampled(void* context, const std::uint8_t* firstRow, int stride, int width, int height) {
    auto* out = static_cast<DecodedTag*>(context);
    const int w = core::TextureSide(width), h = core::TextureSide(height);
    auto pixels = Allocate(std::size_t(w) * h * 4);
    if (!pixels) return false;
    core::ResampleAlphaWeighted(firstRow, stride, width, height, pixels.get(), w, h);
    out->texture = CreateRwTextureFromBGRA(pixels.get(), w, h);
    // Taken from the picture's own size, because the resampled sides w and h may have other
    // proportions.
    out->aspect = core::PictureAspect(width, height);
    return out->texture != nullptr;
}

}  // namespace

void ReleaseTagTexturesLocked() {
    // The textures go before the reset, while the entries still hold their pointers.
    for (core::TexCacheEntry& e : g_texCache.entries) {
        auto* texture = static_cast<host::RwTexture*>(e.texture);
        fk::pictures::DestroyRwTexture(texture);
    }
    core::ResetTexCache(g_texCache);
    fk::pictures::DestroyRwTexture(g_rivalTex);
}

void ScanCustomSpraysLocked() {
    ReleaseTagTexturesLocked();
    core::BeginCatalogScan(g_catalog);
    for (const char* folder : kSprayFolders) {
        ScanFolder(folder);
        if (g_catalog.customCount > 0) break;
    }
    core::FinishCatalogScan(g_catalog);
}

void EnsureCatalogLocked() {
    if (!g_catalog.scannedOnce) ScanCustomSpraysLocked();
}

host::RwTexture* GetOrLoadCatalogTextureLocked(int index, float& aspect) {
    aspect = 1.0f;
    if (index < 0 || index >= g_catalog.totalCount) return nullptr;
    if (core::TexCacheEntry* hit = core::FindCached(g_texCache, index)) {
        aspect = hit->aspect;
        // An entry marked failed answers null at once, without another attempt to decode the file.
        return hit->failed ? nullptr : static_cast<host::RwTexture*>(hit->texture);
    }
    core::TexCacheEntry& victim = core::ChooseVictim(g_texCache);
    auto* old = static_cast<host::RwTexture*>(victim.texture);
    fk::pictures::DestroyRwTexture(old);
    // `old` is only a local copy of the pointer, so the entry's own field is cleared here, before
    // the load below.
    victim.texture = nullptr;
    const core::CatalogEntry& entry = g_catalog.entries[index];
    // Stays 1 for a procedural tag, whose bitmap is square.
    float loadedAspect = 1.0f;
    host::RwTexture* texture =
        entry.builtin ? BuildProceduralTagTexture(entry.builtinIdx) : LoadPngToRwTexture(entry.path, loadedAspect);
    core::StoreInCache(g_texCache, victim, index, texture, loadedAspect);
    aspect = victim.aspect;
    return texture;
}

host::RwTexture* RivalTextureLocked() {
    // If painting fails the pointer stays null, and the next call tries again.
    if (!g_rivalTex) g_rivalTex = BuildProceduralTagTexture(core::kRivalTagKind);
    return g_rivalTex;
}

void PreloadRecordTexturesLocked(int imageIdx, int underlay) {
    core::BeginCacheRecord(g_texCache);
    float aspect = 1.0f;
    GetOrLoadCatalogTextureLocked(imageIdx, aspect);
    // An underlay is a catalog index plus 2, so 5 loads entry 3; values below 2 name no catalog
    // entry.
    if (underlay >= 2) GetOrLoadCatalogTextureLocked(underlay - 2, aspect);
}

host::RwTexture* BuildProceduralTagTexture(int kind) {
    auto pixels = Allocate(std::size_t(core::kProceduralSide) * core::kProceduralSide * 4);
    if (!pixels) return nullptr;
    core::PaintProceduralTag(kind, pixels.get());
    return CreateRwTextureFromBGRA(pixels.get(), core::kProceduralSide, core::kProceduralSide);
}

host::RwTexture* LoadPngToRwTexture(const char* path, float& aspect) {
    aspect = 1.0f;
    if (!fk::pictures::EnsureGdiplusLoadedRetrying()) return nullptr;
    DecodedTag decoded{nullptr, 1.0f};
    if (!fk::pictures::DecodePictureRows(path, core::kMinPictureSide, core::kMaxPictureSide, &UploadResampled,
                                         &decoded))
        return nullptr;
    aspect = decoded.aspect;
    return decoded.texture;
}

// Alters the caller's pixels in place before uploading them; `bgra` must hold width * height * 4
// bytes.
host::RwTexture* CreateRwTextureFromBGRA(std::uint8_t* bgra, int width, int height) {
    if (!bgra || width <= 0 || height <= 0) return nullptr;
    auto scratch = Allocate(std::size_t(width) * height * 2);
    if (!scratch) return nullptr;
    core::PrepareTagTexels(bgra, width, height, scratch.get());
    return fk::pictures::CreateRwTextureFromBGRA(bgra, width, height);
}

}  // namespace mod_spray
