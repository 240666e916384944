/*
 * Searches a folder once per file pattern and hands each file found to the catalog.
 */
#include "catalog_scan.h"

#include <windows.h>

#include <cstdio>

namespace fk::pictures {

namespace {
const char* const kExts[] = {"*.png", "*.jpg", "*.jpeg"};
}

void ScanDirIntoCatalog(const char* folder, PictureCatalog& catalog) {
    if (!folder || !folder[0]) return;
    for (const char* pattern : kExts) {
        char search[kCatalogPathSize];
        const int length = std::snprintf(search, sizeof search, "%s\\%s", folder, pattern);
        // A cut-off search path would look in the wrong place, so the scan ends.
        if (length < 0 || length >= int(sizeof search)) return;
        WIN32_FIND_DATAA found;
        HANDLE handle = FindFirstFileA(search, &found);
        if (handle == INVALID_HANDLE_VALUE) continue;
        do {
            // Leaves only the inner loop, so the search handle is still closed.
            if (catalog.count >= kCatalogCapacity) break;
            // In a do-while, `continue` goes to the condition, so the search still advances.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            AddToCatalog(catalog, folder, found.cFileName);
        } while (FindNextFileA(handle, &found));
        FindClose(handle);
    }
}

}  // namespace fk::pictures
