// The zone HUD's two picture catalogs: "ZonesImg" pictures and "ZonesImg\Bars" bar pictures.
#pragma once
#include "pictures/core/picture_catalog.h"

namespace mod_zones {

extern fk::pictures::PictureCatalog g_imgCatalog;
extern fk::pictures::PictureCatalog g_barCatalog;

// Creates the picture folders again, empties both catalogs and scans both folders.
void ScanZonesImgCatalog();

// Full path of a picture name (any letter case), searching the bar catalog first when
// `preferBars`; scans first when both catalogs are empty. `out` empty when unknown.
void ResolveImgFullPath(const char* name, char (&out)[fk::pictures::kCatalogPathSize], bool preferBars);

// Steps `name` through the bar catalog (when `bars` and it is not empty) or the picture catalog.
void CycleCatalogName(char (&name)[fk::pictures::kCatalogNameSize], int step, bool bars);

}  // namespace mod_zones
