// Texel read-back of compressed textures: the raster lock and texel read calls of the host step
// that reads the first texels of a texture, and the Direct3D 9 raster fields that step depends on.
#pragma once
#include "memory.h"

namespace host::texels {

// The step's call of the raster lock (host::rw::kRasterLock, cdecl (raster, level, mode)).
constexpr Addr kRasterLockCall = 0x4CDCA4;
// Texel read into a small buffer, cdecl (first, destination, third) -> 32-bit result, and its call.
constexpr Addr kTexelRead = 0x7EC9D0;
constexpr Addr kTexelReadCall = 0x4CDCD9;

// Raster fields.
constexpr std::uint32_t kRasterType = 0x20;              // byte
constexpr std::uint8_t kCompressedReadRasterType = 4;    // the only type the direct block read handles
constexpr std::uint32_t kRasterD3DTexture = 0x34;        // IDirect3DTexture9*, may be null
constexpr std::uint32_t kRasterFlagsByte = 0x3E;         // byte
constexpr std::uint8_t kRasterFlagsBlockReadBits = 0xF0; // all clear: the block read is ruled out
constexpr std::uint32_t kRasterD3DFormat = 0x4C;         // Direct3D 9 format code

inline int TexelRead(void* first, void* destination, int third) {
    return Routine<int(__cdecl*)(void*, void*, int)>(kTexelRead)(first, destination, third);
}

}  // namespace host::texels
