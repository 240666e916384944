/*
 * Creates RenderWare textures from packed BGRA pixels and refills existing ones. Creation builds a
 * raster, wraps it in a texture and then uses the same upload routine that later updates call,
 * undoing its work if a step fails.
 */
#include "rw_upload.h"

#include <cstring>

#include "common/host/renderware.h"
#include "common/probes.h"

namespace fk::pictures {

namespace rw = host::rw;

host::RwTexture* CreateRwTextureFromBGRA(const std::uint8_t* bgra, int width, int height) {
    if (!bgra || width < 2 || height < 2) return nullptr;
    host::RwRaster* raster = rw::RasterCreate(width, height, rw::kRasterDepth32, rw::kRasterFlagsTexture8888);
    if (!IsPlausiblePtr(raster)) return nullptr;
    host::RwTexture* texture = rw::TextureCreate(raster);
    if (!IsPlausiblePtr(texture)) {
        // No texture has taken the raster over yet, so it is destroyed directly.
        rw::RasterDestroy(raster);
        return nullptr;
    }
    rw::TextureFilterAddressing(texture) = rw::kFilterLinearAddressClamp;
    if (!UploadBgraToRwTexture(texture, bgra, width, height)) {
        DestroyRwTexture(texture);
        return nullptr;
    }
    return texture;
}

bool UploadBgraToRwTexture(host::RwTexture* texture, const std::uint8_t* bgra, int width, int height) {
    if (!IsPlausiblePtr(texture) || !bgra || width <= 0 || height <= 0) return false;
    host::RwRaster* raster = rw::TextureRaster(texture);
    if (!IsPlausiblePtr(raster)) return false;
    // A raster that reports no stride is taken to have packed rows of four bytes per pixel.
    const int stride = rw::RasterStride(raster) ? rw::RasterStride(raster) : rw::RasterWidth(raster) * 4;
    // A larger raster is accepted, and only its first `width` columns and `height` rows are
    // overwritten.
    if (rw::RasterWidth(raster) < width || rw::RasterHeight(raster) < height || stride < width * 4) return false;
    std::uint8_t* pixels = rw::RasterLock(raster, 0, rw::kRasterLockWrite);
    if (!IsPlausiblePtr(pixels)) return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + std::size_t(y) * stride, bgra + std::size_t(y) * width * 4, std::size_t(width) * 4);
    rw::RasterUnlock(raster);
    return true;
}

// The handle is cleared even when the pointer was refused, so the caller keeps no stale value.
void DestroyRwTexture(host::RwTexture*& texture) {
    if (IsPlausiblePtr(texture)) rw::TextureDestroy(texture);
    texture = nullptr;
}

}  // namespace fk::pictures
