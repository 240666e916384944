/*
 * Turns picture names into file paths through two folder catalogs, one for general pictures and
 * one for bars. Lookups and cycling work on the catalogs in memory and scan the folders first when
 * both catalogs are empty.
 */
#include "zone_pictures.h"

#include <windows.h>

#include <cstring>

#include "pictures/catalog_scan.h"

namespace mod_zones {

fk::pictures::PictureCatalog g_imgCatalog;
fk::pictures::PictureCatalog g_barCatalog;

namespace {

// Parents come before children, since CreateDirectoryA creates only the last folder of a path and
// fails when its parent is missing.
const char* const kPictureFolders[] = {
    "modloader",
    "modloader\\KIRO(Stable)",
    "modloader\\KIRO(Stable)\\Main",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg",
    "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars",
};
constexpr const char* kImgFolder = "modloader\\KIRO(Stable)\\Main\\ZonesImg";
constexpr const char* kBarFolder = "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars";

void ScanIfBothEmpty() {
    // One filled catalog is enough to skip the scan. While both folders hold no pictures, each
    // lookup scans the disk again.
    if (g_imgCatalog.count == 0 && g_barCatalog.count == 0) ScanZonesImgCatalog();
}

}  // namespace

void ScanZonesImgCatalog() {
    for (const char* folder : kPictureFolders) CreateDirectoryA(folder, nullptr);
    g_imgCatalog.count = 0;
    g_barCatalog.count = 0;
    fk::pictures::ScanDirIntoCatalog(kImgFolder, g_imgCatalog);
    fk::pictures::ScanDirIntoCatalog(kBarFolder, g_barCatalog);
}

void ResolveImgFullPath(const char* name, char (&out)[fk::pictures::kCatalogPathSize], bool preferBars) {
    out[0] = '\0';
    if (!name || !name[0]) return;
    ScanIfBothEmpty();
    const fk::pictures::PictureCatalog& first = preferBars ? g_barCatalog : g_imgCatalog;
    const fk::pictures::PictureCatalog& second = preferBars ? g_imgCatalog : g_barCatalog;
    const char* path = fk::pictures::FindInCatalog(first, name);
    // The second catalog is a fallback, so a bar picture is still found when preferBars is false.
    if (!path) path = fk::pictures::FindInCatalog(second, name);
    if (path) std::strcpy(out, path);  // catalog paths are shorter than the array
}

void CycleCatalogName(char (&name)[fk::pictures::kCatalogNameSize], int step, bool bars) {
    ScanIfBothEmpty();
    const bool useBars = bars && g_barCatalog.count > 0;
    fk::pictures::CycleName(useBars ? g_barCatalog : g_imgCatalog, name, step);
}

}  // namespace mod_zones
