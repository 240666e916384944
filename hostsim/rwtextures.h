// RenderWare rasters and textures of the simulated host and the 2D sprites drawn with them, as
// recorded. Raster and texture objects have the host's field layout.
#pragma once
#include <cstdint>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct SpriteDraw {
    host::CRect rect;  // {left, bottom, right, top}: the texture's first row at `top`
    host::CRGBA color;
    host::RwTexture* texture;
    std::size_t rectsBefore;  // filled rectangles recorded before this sprite
};

struct TextureRecord {
    int rastersCreated = 0;
    int rastersDestroyed = 0;  // directly, not with their texture
    int texturesCreated = 0;
    int locks = 0;
    int unlocks = 0;
    bool failLocks = false;    // the lock fake returns null
    std::vector<SpriteDraw> sprites;
};

TextureRecord& TexRec();

// Textures created and not yet destroyed.
int LiveTextures();

// Size and BGRA pixels of a texture's raster as last uploaded; empty for an unknown texture.
struct TexturePixels {
    int width = 0, height = 0, stride = 0;
    const std::uint8_t* bgra = nullptr;
};
TexturePixels PixelsOf(const host::RwTexture* texture);

}  // namespace hostsim
