// GDI+ loaded by name on the first picture load; flat-API entry points looked up by name. It stays
// up for the life of the process: shutting it down or freeing it from the DLL entry (the only
// place a plug-in is stopped) is not allowed.
#pragma once
#include "core/cpu_image.h"

namespace fk::pictures {

// True when GDI+ is started (loads "gdiplus.dll" once and starts it when there is no token yet).
bool EnsureGdiplusLoaded();

// Decodes a picture file (PNG, JPEG, anything GDI+ reads) into a power-of-two BGRA image of at
// most maxWidth x maxHeight. False, with nothing kept, on any failure.
bool LoadPngToCpuImage(const char* path, CpuImage& out, int maxWidth, int maxHeight);

}  // namespace fk::pictures
