/*
 * Keeps one picture layer's texture in step with a requested name and angle. A new name releases
 * the old entry, then resolves, loads, rotates and uploads the picture; the same name at most
 * re-rotates it. The unrotated image is kept beside the rotated pixels, so each turn starts from
 * the source and losses do not build up.
 */
#include "cached_img_tex.h"

#include <cmath>
#include <cstring>

#include "gdiplus_loader.h"
#include "rw_upload.h"

namespace fk::pictures {

void ReleaseCachedImgTex(CachedImgTex& entry) {
    DestroyRwTexture(entry.texture);
    entry.image = CpuImage{};
    entry.bgra.reset();
    entry.name[0] = '\0';
    entry.rotation = kNoRotation;
}

host::RwTexture* EnsureImgSlotTexture(CachedImgTex& entry, const char* name, int maxSize, float degrees,
                                      bool fromBars, PicturePathResolver resolve) {
    if (!name || !name[0]) {
        ReleaseCachedImgTex(entry);
        return nullptr;
    }
    if (SameNameNoCase(entry.name, name)) {
        // A texture made at 10 degrees is kept for a request of 10.4 and redone for 10.5.
        if (entry.texture && !entry.image.Empty() && entry.bgra && std::fabs(entry.rotation - degrees) >= 0.45f) {
            BuildRotatedBGRA(entry.image, degrees, entry.bgra.get());
            // After a failed upload the old angle stays recorded, so the next call tries again.
            if (UploadBgraToRwTexture(entry.texture, entry.bgra.get(), entry.image.width, entry.image.height))
                entry.rotation = degrees;
        }
        return entry.texture;  // null when the name failed to load: not retried until it changes
    }
    ReleaseCachedImgTex(entry);
    char path[kCatalogPathSize] = {};
    if (resolve) resolve(name, path, fromBars);
    if (path[0] && EnsureGdiplusLoaded() && LoadPngToCpuImage(path, entry.image, kMaxPictureWidth, maxSize)) {
        entry.bgra = AllocatePixels(entry.image.ByteSize());
        if (entry.bgra) {
            BuildRotatedBGRA(entry.image, degrees, entry.bgra.get());
            entry.texture = CreateRwTextureFromBGRA(entry.bgra.get(), entry.image.width, entry.image.height);
        }
        if (entry.texture) {
            entry.rotation = degrees;
        } else {
            // Without a texture the pixels are of no use and are freed.
            entry.image = CpuImage{};
            entry.bgra.reset();
        }
    }
    // The key is stored after failures too, which is what stops repeated loading.
    std::size_t i = 0;
    for (; i + 1 < sizeof entry.name && name[i]; ++i) entry.name[i] = name[i];
    entry.name[i] = '\0';
    return entry.texture;
}

}  // namespace fk::pictures
