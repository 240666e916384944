// BGRA pixels into host RenderWare textures.
#pragma once
#include <cstdint>

#include "common/host/types.h"

namespace fk::pictures {

// A 32-bit texture (linear filtering, clamped addressing) holding the pixels, or null.
host::RwTexture* CreateRwTextureFromBGRA(const std::uint8_t* bgra, int width, int height);

// Copies the pixels into the texture's raster through its lock. False when anything is missing,
// the raster is too small or the lock fails.
bool UploadBgraToRwTexture(host::RwTexture* texture, const std::uint8_t* bgra, int width, int height);

// Destroys a texture the module created (ignores implausible pointers) and clears the handle.
void DestroyRwTexture(host::RwTexture*& texture);

}  // namespace fk::pictures
