// One picture layer's texture: loaded by name, rotated into the texture, kept until the name
// changes, re-rotated in place when the angle moves by 0.45 degrees or more.
#pragma once
#include <cstdint>
#include <memory>

#include "common/host/types.h"
#include "core/cpu_image.h"
#include "core/picture_catalog.h"

namespace fk::pictures {

constexpr float kNoRotation = -999.0f;
constexpr int kMaxPictureWidth = 512;

struct CachedImgTex {
    char name[kCatalogNameSize] = {};  // cache key, compared without letter case
    CpuImage image;
    host::RwTexture* texture = nullptr;
    float rotation = kNoRotation;      // degrees of the texture's contents
    std::unique_ptr<std::uint8_t[]> bgra;  // rotated pixels
};

// Full path of a picture name, empty when unknown.
using PicturePathResolver = void (*)(const char* name, char (&out)[kCatalogPathSize], bool preferBars);

host::RwTexture* EnsureImgSlotTexture(CachedImgTex& entry, const char* name, int maxSize, float degrees,
                                      bool fromBars, PicturePathResolver resolve);

// Destroys the texture, frees the buffers and clears the key.
void ReleaseCachedImgTex(CachedImgTex& entry);

}  // namespace fk::pictures
