// RenderWare engine routines.
#pragma once
#include "memory.h"
#include <cstdint>

#include "types.h"

namespace host::rw {

constexpr Addr kTextureDestroy = 0x7F3820;

inline void TextureDestroy(RwTexture* texture) {
    Routine<int(__cdecl*)(RwTexture*)>(kTextureDestroy)(texture);
}

}  // namespace host::rw

// Rasters and textures (a texture is created on a raster and owns it from then on).
namespace host::rw {

constexpr Addr kRasterCreate = 0x7FB230;
constexpr Addr kRasterDestroy = 0x7FB020;
constexpr Addr kRasterLock = 0x7FB2D0;
constexpr Addr kRasterUnlock = 0x7FAEC0;
constexpr Addr kTextureCreate = 0x7F37C0;

constexpr int kRasterDepth32 = 32;
constexpr int kRasterFlagsTexture8888 = 0x504;  // texture raster, 32-bit 8888 pixels
constexpr int kRasterLockWrite = 1;

constexpr std::uint32_t kTextureRaster = 0x00;           // RwRaster*
constexpr std::uint32_t kTextureFilterAddressing = 0x50; // 32-bit word
constexpr std::uint32_t kFilterLinearAddressClamp = 0x3302;
constexpr std::uint32_t kRasterWidth = 0x0C;   // int
constexpr std::uint32_t kRasterHeight = 0x10;  // int
constexpr std::uint32_t kRasterStride = 0x18;  // int, bytes per row; 0 means width * 4

inline RwRaster* RasterCreate(int width, int height, int depth, int flags) {
    return Routine<RwRaster*(__cdecl*)(int, int, int, int)>(kRasterCreate)(width, height, depth, flags);
}
inline void RasterDestroy(RwRaster* raster) { Routine<int(__cdecl*)(RwRaster*)>(kRasterDestroy)(raster); }
// First pixel of mip level `level`, or null when the raster cannot be locked.
inline std::uint8_t* RasterLock(RwRaster* raster, int level, int mode) {
    return Routine<std::uint8_t*(__cdecl*)(RwRaster*, int, int)>(kRasterLock)(raster, level, mode);
}
inline void RasterUnlock(RwRaster* raster) { Routine<RwRaster*(__cdecl*)(RwRaster*)>(kRasterUnlock)(raster); }
inline RwTexture* TextureCreate(RwRaster* raster) {
    return Routine<RwTexture*(__cdecl*)(RwRaster*)>(kTextureCreate)(raster);
}

inline RwRaster*& TextureRaster(RwTexture* texture) { return Field<RwRaster*>(texture, kTextureRaster); }
inline std::uint32_t& TextureFilterAddressing(RwTexture* texture) {
    return Field<std::uint32_t>(texture, kTextureFilterAddressing);
}
inline int RasterWidth(const RwRaster* raster) { return Field<int>(raster, kRasterWidth); }
inline int RasterHeight(const RwRaster* raster) { return Field<int>(raster, kRasterHeight); }
inline int RasterStride(const RwRaster* raster) { return Field<int>(raster, kRasterStride); }

}  // namespace host::rw

// The host's 2D sprite: a texture drawn stretched over a rectangle with a tint colour.
namespace host::sprite2d {

constexpr Addr kDraw = 0x728350;

// The sprite object the draw routine works on; its first field is the texture.
struct Sprite2d {
    RwTexture* texture;
};

// `rect` is {left, bottom, right, top} in pixels, y down (bottom > top for an upright sprite):
// the texture's first row is drawn at `top`.
inline void Draw(Sprite2d& sprite, const CRect& rect, const CRGBA& color) {
    Routine<void(HOST_THISCALL*)(Sprite2d*, const CRect*, const CRGBA*)>(kDraw)(&sprite, &rect, &color);
}

}  // namespace host::sprite2d
