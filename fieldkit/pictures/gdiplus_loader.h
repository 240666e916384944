// GDI+ loaded by name on the first picture load; flat-API entry points looked up by name. One
// GDI+ for every module that loads pictures (zones, spray tags): each holds it from its start to
// its stop. It is started once, and shut down and freed once, when the last holder stops on an
// unload; at process exit it is left to the process.
#pragma once
#include "core/cpu_image.h"

namespace fk::pictures {

// A module's start and stop. `unload` is false at process exit.
void HoldGdiplus();
void ReleaseGdiplus(bool unload);

// True when GDI+ is started (loads "gdiplus.dll" once and starts it when there is no token yet).
bool EnsureGdiplusLoaded();

// Decodes a picture file (PNG, JPEG, anything GDI+ reads) into a power-of-two BGRA image of at
// most maxWidth x maxHeight. False, with nothing kept, on any failure.
bool LoadPngToCpuImage(const char* path, CpuImage& out, int maxWidth, int maxHeight);

}  // namespace fk::pictures

namespace fk::pictures {

// As EnsureGdiplusLoaded, except that a missing entry point or a failed start frees
// "gdiplus.dll" again, so that the next call (of either kind) loads it anew.
bool EnsureGdiplusLoadedRetrying();

// Receives a decoded picture's 32-bit BGRA rows (`stride` bytes apart) while GDI+ holds them.
using PictureRowsUse = bool (*)(void* context, const std::uint8_t* firstRow, int stride, int width, int height);

// Decodes a picture file at its own size and hands the rows to `use`; false when GDI+ is not
// started, the file does not decode, a side is outside minSide..maxSide, or `use` fails.
bool DecodePictureRows(const char* path, int minSide, int maxSide, PictureRowsUse use, void* context);

}  // namespace fk::pictures
