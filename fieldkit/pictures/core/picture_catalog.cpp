/*
 * Keeps a fixed-size list of picture names with their full paths, searched from start to end
 * without regard to letter case. Adding, finding and cycling all go through IndexOf, so they agree
 * on what counts as the same name. The count must be zero before the first add.
 */
#include "picture_catalog.h"

#include <cstdio>
#include <cstring>

namespace fk::pictures {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

void CopyCut(char* dst, int size, const char* src) {
    int i = 0;
    // Stops one short of the size so that the terminator fits.
    for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

int IndexOf(const PictureCatalog& catalog, const char* name) {
    for (int i = 0; i < catalog.count; ++i)
        if (SameNameNoCase(catalog.names[i], name)) return i;
    return -1;
}

}  // namespace

bool SameNameNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (Lower(*a) != Lower(*b)) return false;
        if (!*a) return true;
    }
}

bool AddToCatalog(PictureCatalog& catalog, const char* folder, const char* fileName) {
    if (!folder || !fileName || !fileName[0] || catalog.count < 0 || catalog.count >= kCatalogCapacity) return false;
    char shown[kCatalogNameSize];
    CopyCut(shown, kCatalogNameSize, fileName);
    // Duplicates are judged on the cut name, so two long names sharing their first 63 characters
    // count as one.
    if (IndexOf(catalog, shown) >= 0) return false;
    char path[kCatalogPathSize];
    const int length = std::snprintf(path, sizeof path, "%s\\%s", folder, fileName);
    // Checked before anything is written, so a refused file leaves the catalog unchanged.
    if (length < 0 || length >= kCatalogPathSize) return false;
    std::memcpy(catalog.names[catalog.count], shown, sizeof shown);
    std::memcpy(catalog.paths[catalog.count], path, std::size_t(length) + 1);
    ++catalog.count;
    return true;
}

const char* FindInCatalog(const PictureCatalog& catalog, const char* name) {
    if (!name || !name[0]) return nullptr;
    const int i = IndexOf(catalog, name);
    return i < 0 ? nullptr : catalog.paths[i];
}

void CycleName(const PictureCatalog& catalog, char (&name)[kCatalogNameSize], int step) {
    const int n = catalog.count < 0 ? 0 : catalog.count;
    // A name no longer listed gives 1 + -1 = 0 and cycles as if no picture were chosen.
    const int position = name[0] ? 1 + IndexOf(catalog, name) : 0;
    // Reduce the step first so that large steps cannot overflow.
    const int next = ((position + step % (n + 1)) + n + 1) % (n + 1);
    if (next == 0)
        name[0] = '\0';
    else
        CopyCut(name, kCatalogNameSize, catalog.names[next - 1]);
}

}  // namespace fk::pictures
