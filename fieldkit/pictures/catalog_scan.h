// Filling a picture catalog from a folder.
#pragma once
#include "core/picture_catalog.h"

namespace fk::pictures {

// Appends the "*.png", "*.jpg" and "*.jpeg" files of `folder` (searched in that order),
// skipping directories, names already present and paths that do not fit.
void ScanDirIntoCatalog(const char* folder, PictureCatalog& catalog);

}  // namespace fk::pictures
