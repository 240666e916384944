// A catalog of picture files of a folder: names as shown and their full paths.
#pragma once

namespace fk::pictures {

constexpr int kCatalogCapacity = 96;
constexpr int kCatalogNameSize = 64;
constexpr int kCatalogPathSize = 260;

struct PictureCatalog {
    char names[kCatalogCapacity][kCatalogNameSize];
    char paths[kCatalogCapacity][kCatalogPathSize];
    int count;
};

// ASCII comparison without letter case.
bool SameNameNoCase(const char* a, const char* b);

// Adds `fileName` found in `folder` unless the catalog is full, the name is already there (in any
// letter case) or "folder\fileName" does not fit a path (a cut path would name another file).
// The shown name is cut to 63 characters. True when added.
bool AddToCatalog(PictureCatalog& catalog, const char* folder, const char* fileName);

// Full path of the entry named `name` (any letter case), or null.
const char* FindInCatalog(const PictureCatalog& catalog, const char* name);

// Steps `name` through positions 0 (no picture) and 1..count (entries) by `step`, wrapping.
void CycleName(const PictureCatalog& catalog, char (&name)[kCatalogNameSize], int step);

}  // namespace fk::pictures
